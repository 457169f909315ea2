#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// A comma-separated file with a header row and double-quoted fields (a
// quote inside a field written twice; a quoted field may hold commas and
// line ends), read whole as UTF-8 through libcsv. Columns are found by
// their header names.
class CsvTable {
public:
    static constexpr qint64 kMegabyte = 1024 * 1024;

    // False with a message naming the file and the fault: unreadable, larger
    // than largest bytes (when given; refused before it is read), not UTF-8,
    // empty, a header naming a column twice, a row whose field count differs
    // from the header's, a quote out of place or left open. Lines end in LF,
    // CR LF or CR; a byte order mark before the header is passed over.
    bool load(const QString& path, QString* error, qint64 largest = 0);

    // The column of that header name, or -1.
    int column(const QString& name) const { return m_columns.value(name, -1); }
    // False with a message when a header lacks one of the names.
    bool requireColumns(const QStringList& names, QString* error) const;

    int rowCount() const { return int(m_rows.size()); }
    const QString& field(int row, int column) const { return m_rows.at(row).at(column); }
    // "food.csv line 12": where the row starts in the file.
    QString where(int row) const;
    QString fileName() const { return m_fileName; }

private:
    QString m_fileName;
    QHash<QString, int> m_columns;
    QList<QStringList> m_rows;
    QList<int> m_lines; // the file line each row starts on
};

#pragma once

#include "import/paradox_memo.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

// One Paradox table of the older program, read whole into memory when it is
// opened (pxlib reads and deciphers the records; the memo file is read by our
// own reader). The files themselves are only ever read.
class ParadoxTable {
public:
    // The .DB file; its memo file beside it is found without regard to the
    // letter case of its extension. A table with a password opens only with
    // that password.
    bool Open(const QString& dbPath, const QString& password, QString* error);

    int rowCount() const { return m_rowCount; }
    // -1 when the table has no field of that name (letter case ignored).
    int fieldIndex(const QString& name) const;
    bool isMemo(int field) const;
    // The field as text: alpha fields in the table's code page, numbers as
    // written; empty for a blank value.
    QString Text(int row, int field) const;
    // The memo's text; nullopt with a reason when the memo cannot be read.
    std::optional<QString> Memo(int row, int field, QString* error) const;

private:
    struct Field {
        QString name;
        int type = 0;
        int length = 0;
        int offset = 0;
    };
    bool readRecords(QByteArray file, QString* error);
    const char* at(int row, int field) const;

    QList<Field> m_fields;
    int m_recordSize = 0;
    int m_rowCount = 0;
    QByteArray m_records;
    ParadoxMemoFile m_memo;
};

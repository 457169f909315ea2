#pragma once

#include <QString>

// A file read one record at a time, as the large USDA downloads are: the
// memory taken does not grow with the file. Faults are thrown as
// RowReadError with the file, the line and the reason.
struct RowReadError {
    QString message;
};

class RowReader {
public:
    virtual ~RowReader() = default;
    // The next record; false at the end of the file.
    virtual bool next() = 0;
    virtual int fieldCount() const = 0;
    // A field of the current record, as text.
    virtual QString field(int column) const = 0;
    // "food.csv line 12": where the current record starts.
    virtual QString where() const = 0;
    // How far the file has been read, in bytes, for a share of the whole.
    virtual qint64 bytesRead() const = 0;
    virtual qint64 fileSize() const = 0;
};

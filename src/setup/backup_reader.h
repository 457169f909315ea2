#pragma once

#include <QJsonValue>
#include <QList>
#include <QString>
#include <QVariantList>

class QIODevice;

// What a backup document holds, told as it is read: the small values at
// its top whole, the tables of "main" and "settings" row by row. A value of
// another kind where a table, its columns or a row belong is told as such,
// and nothing within it.
class BackupEvents {
public:
    enum class RowShape { Values, NotArray, OtherValue };

    virtual ~BackupEvents() = default;
    // "format" or "version"; an array or object there comes empty.
    virtual void topValue(const QString& key, const QJsonValue& value) = 0;
    virtual void part(const QString& name, bool isObject) = 0;
    virtual void table(const QString& name, bool isObject) = 0;
    // An array or object among the columns comes as an empty array.
    virtual void columns(const QList<QJsonValue>& columns, bool isArray) = 0;
    virtual void rows(bool isArray) = 0;
    // The values as the database takes them (null, whole number, double,
    // text); a value of another shape makes the row OtherValue.
    virtual void row(const QVariantList& values, RowShape shape) = 0;
    virtual void tableEnd() = 0;
};

namespace BackupReader {

// Reads the document from the device in pieces and tells events of it.
// False with "<reason> at offset <n>" when it is no JSON or its top is no
// object; what was told until then stands to be undone by the caller.
bool read(QIODevice& device, BackupEvents& events, QString* error);

} // namespace BackupReader

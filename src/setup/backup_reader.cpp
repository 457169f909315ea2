/*
 * Reads a JSON document from a device block by block and reports its contents as events, without
 * holding the whole document in memory. The JSON library pulls bytes through the stream buffer and
 * calls the walker for each value, key, start and end. The walker keeps a stack of the open
 * containers, each marked with its place; that place and the last key decide which event goes out.
 * Columns and single rows are gathered and told when their array closes. A callback that returns
 * false stops the parse, and the walker then holds the error text.
 */
#include "setup/backup_reader.h"

#include <QCoreApplication>
#include <QIODevice>
#include <QJsonArray>
#include <QJsonObject>
#include <array>
#include <cstring>
#include <istream>
#include <limits>
#include <nlohmann/json.hpp>
#include <vector>

namespace {

using Json = nlohmann::json;

// The device as a std::streambuf, read a block at a time.
class DeviceStreamBuffer : public std::streambuf {
public:
    explicit DeviceStreamBuffer(QIODevice& device) : m_device(device) {}
    qint64 bytesRead() const { return m_bytesRead; }
    bool atEnd() const { return m_atEnd; }

protected:
    // Called when the current block is used up. It returns the next byte without consuming it, as
    // the streambuf contract asks.
    int_type underflow() override {
        if (gptr() < egptr())
            return traits_type::to_int_type(*gptr());
        const qint64 got = m_device.read(m_block.data(), qint64(m_block.size()));
        // An end of data and a failed read are treated alike: both end the stream here, and the
        // parser then judges whether the document was complete.
        if (got <= 0) {
            m_atEnd = true;
            return traits_type::eof();
        }
        // Counts what was fetched, not what was parsed, so it can run ahead of the parser by up to
        // a block. Once the end is reached it is the length of the input.
        m_bytesRead += got;
        setg(m_block.data(), m_block.data(), m_block.data() + got);
        // The conversion keeps a 0xFF byte from looking like end of file where char is signed.
        return traits_type::to_int_type(*gptr());
    }

private:
    QIODevice& m_device;
    std::array<char, 64 * 1024> m_block{};
    qint64 m_bytesRead = 0;
    bool m_atEnd = false;
};

// The place of an open container: Top is the root object, Part is "main" or "settings", Entry is
// one table's object, and Columns, Rows and Row are the arrays within it. Whatever lies under
// Skipped is passed over without an event.
enum class Place { Top, Part, Entry, Columns, Rows, Row, Skipped };

// isObject is kept beside the place because a Skipped container may be either kind, and the
// message for a cut-off document names the kind.
struct Open {
    Place place;
    bool isObject;
};

// Follows where in the document each value stands and tells the events.
class DocumentWalker : public nlohmann::json_sax<Json> {
public:
    DocumentWalker(BackupEvents& events, const DeviceStreamBuffer& buffer)
        : m_events(events), m_buffer(buffer) {}

    QString error() const { return m_error; }

    bool null() override { return scalar(QJsonValue::Null, QVariant()); }
    // The shape is marked before the value is added. The value still takes its slot in the row, so
    // the later ones keep their positions.
    bool boolean(bool value) override {
        if (!m_open.empty() && m_open.back().place == Place::Row)
            m_shape = BackupEvents::RowShape::OtherValue;
        return scalar(value, QVariant());
    }
    bool number_integer(number_integer_t value) override {
        return scalar(qint64(value), qint64(value));
    }
    // A whole number beyond 64 signed bits is read as a double, as Qt reads it.
    bool number_unsigned(number_unsigned_t value) override {
        // The parser hands over whole numbers without a minus sign here. 9223372036854775807 still
        // goes on as an integer; 9223372036854775808 becomes a double.
        if (value <= number_unsigned_t(std::numeric_limits<qint64>::max()))
            return number_integer(number_integer_t(value));
        return number_float(double(value), {});
    }
    bool number_float(number_float_t value, const string_t&) override {
        return scalar(value, value);
    }
    bool string(string_t& value) override {
        const QString text = QString::fromStdString(value);
        return scalar(text, text);
    }
    bool binary(binary_t&) override { return scalar(QJsonValue::Null, QVariant()); }
    bool key(string_t& value) override {
        // One key serves all depths: a value is handled right after its own key, and once a nested
        // container has closed, the next member brings a new key.
        m_key = QString::fromStdString(value);
        return true;
    }
    bool start_object(std::size_t) override { return start(true); }
    bool end_object() override { return end(); }
    bool start_array(std::size_t) override { return start(false); }
    bool end_array() override { return end(); }

    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::detail::exception& failure) override {
        // The parser counts the end of input as one more character read, so a position past the
        // bytes fetched means the document was cut off. For {"a":1 the position is 7 and the bytes
        // are 6, which gives "unterminated object at offset 6". With nothing open, as for empty
        // input, the parser's own reason is used instead.
        if (m_buffer.atEnd() && qint64(position) > m_buffer.bytesRead() && !m_open.empty()) {
            const QString what = std::strstr(failure.what(), "invalid string:")
                                     ? QStringLiteral("string")
                                 : m_open.back().isObject ? QStringLiteral("object")
                                                          : QStringLiteral("array");
            return fail(QCoreApplication::translate("BackupReader", "unterminated %1").arg(what),
                        m_buffer.bytesRead());
        }
        // "[json.exception.parse_error.101] parse error at line 1, column 2: <reason>"
        QString reason = QString::fromUtf8(failure.what());
        const qsizetype column = reason.indexOf(QStringLiteral("column "));
        // The search starts at "column ", so the cut falls at the first ": " after the position,
        // and a later ": " within the reason is kept.
        const qsizetype colon = reason.indexOf(QStringLiteral(": "), column);
        if (column >= 0 && colon >= 0)
            reason = reason.mid(colon + 2);
        // The position includes the offending character, so one less is its offset from zero.
        return fail(reason, qint64(position) - 1);
    }

private:
    bool fail(const QString& reason, qint64 offset) {
        m_error = QCoreApplication::translate("BackupReader", "%1 at offset %2")
                      .arg(reason)
                      .arg(qMax<qint64>(offset, 0));
        return false;
    }

    Place placeHere() const { return m_open.empty() ? Place::Skipped : m_open.back().place; }

    // Takes the value in two forms: JSON for the top values and column names, a variant for the
    // cells of a row. An empty stack means the whole document is a bare value such as 5, which is
    // refused.
    bool scalar(const QJsonValue& value, const QVariant& rowValue) {
        if (m_open.empty())
            return fail(
                QCoreApplication::translate("BackupReader", "the document is not an object"), 0);
        switch (placeHere()) {
        case Place::Top:
            topValue(value, false);
            break;
        case Place::Part:
            // A plain value stands where a table's object belongs, so it is told as a table that
            // is no object, and no tableEnd follows.
            m_events.table(m_key, false);
            break;
        case Place::Entry:
            if (m_key == QLatin1String("columns"))
                m_events.columns({}, false);
            else if (m_key == QLatin1String("rows"))
                m_events.rows(false);
            break;
        case Place::Columns:
            m_columns << value;
            break;
        case Place::Rows:
            m_events.row({}, BackupEvents::RowShape::NotArray);
            break;
        case Place::Row:
            m_row << rowValue;
            break;
        case Place::Skipped:
            break;
        }
        return true;
    }

    // Passes on "format" and "version" and reports a plain value under "main" or "settings" as a
    // part of the wrong kind. Other keys at the top are ignored.
    void topValue(const QJsonValue& value, bool isContainer) {
        if (m_key == QLatin1String("format") || m_key == QLatin1String("version"))
            m_events.topValue(m_key, value);
        else if (!isContainer &&
                 (m_key == QLatin1String("main") || m_key == QLatin1String("settings")))
            m_events.part(m_key, false);
    }

    // Where a container that starts here stands.
    Place placeOfNew(bool isObject) {
        // The contents are not collected, so an empty container of the same kind stands for the
        // value.
        const QJsonValue empty = isObject ? QJsonValue(QJsonObject()) : QJsonValue(QJsonArray());
        switch (placeHere()) {
        case Place::Top:
            if (m_key == QLatin1String("main") || m_key == QLatin1String("settings")) {
                m_events.part(m_key, isObject);
                return isObject ? Place::Part : Place::Skipped;
            }
            topValue(empty, true);
            return Place::Skipped;
        case Place::Part:
            m_events.table(m_key, isObject);
            return isObject ? Place::Entry : Place::Skipped;
        case Place::Entry:
            if (m_key == QLatin1String("columns")) {
                // A wrong kind is told at once, whereas a proper columns array is told by end(),
                // when its names are complete.
                if (isObject)
                    m_events.columns({}, false);
                m_columns.clear();
                return isObject ? Place::Skipped : Place::Columns;
            }
            if (m_key == QLatin1String("rows")) {
                // Told at the start, before the first row. Events follow the document's order, so
                // "rows" written ahead of "columns" is also told first.
                m_events.rows(!isObject);
                return isObject ? Place::Skipped : Place::Rows;
            }
            return Place::Skipped;
        case Place::Columns:
            // The placeholder keeps the later columns at their own positions.
            m_columns << QJsonValue(QJsonArray());
            return Place::Skipped;
        case Place::Rows:
            if (isObject) {
                m_events.row({}, BackupEvents::RowShape::NotArray);
                return Place::Skipped;
            }
            m_row.clear();
            m_shape = BackupEvents::RowShape::Values;
            return Place::Row;
        case Place::Row:
            m_shape = BackupEvents::RowShape::OtherValue;
            // A nested container fills its slot with a null, so the row keeps its length while its
            // shape marks it as unusable.
            m_row << QVariant();
            return Place::Skipped;
        case Place::Skipped:
            break;
        }
        // A container within a skipped one is skipped too, which silences the whole subtree.
        return Place::Skipped;
    }

    // For {"main":{"T":{"columns":["A"],"rows":[[1]]}}} the events are part, table, columns with
    // A, rows, row with 1, tableEnd.
    bool start(bool isObject) {
        if (m_open.empty()) {
            if (!isObject)
                return fail(
                    QCoreApplication::translate("BackupReader", "the document is not an object"),
                    0);
            m_open.push_back({Place::Top, true});
            return true;
        }
        // placeOfNew() must run before the push, since it judges by the container that is still
        // the innermost one, the parent.
        m_open.push_back({placeOfNew(isObject), isObject});
        return true;
    }

    bool end() {
        // The place is read before the pop; afterwards the top of the stack is the parent.
        const Place closed = placeHere();
        m_open.pop_back();
        if (closed == Place::Columns)
            m_events.columns(m_columns, true);
        else if (closed == Place::Row)
            m_events.row(m_row, m_shape);
        else if (closed == Place::Entry)
            m_events.tableEnd();
        return true;
    }

    BackupEvents& m_events;
    const DeviceStreamBuffer& m_buffer;
    // The innermost container is last. It is empty before the root object opens and after it
    // closes.
    std::vector<Open> m_open;
    QString m_key;
    // Refilled for each columns array; m_row and m_shape are likewise reset at the start of each
    // row.
    QList<QJsonValue> m_columns;
    QVariantList m_row;
    BackupEvents::RowShape m_shape = BackupEvents::RowShape::Values;
    QString m_error;
};

} // namespace

namespace BackupReader {

bool read(QIODevice& device, BackupEvents& events, QString* error) {
    DeviceStreamBuffer buffer(device);
    std::istream in(&buffer);
    DocumentWalker walker(events, buffer);
    // The parse is strict: text other than white space after the root object fails it, even though
    // events were already told. error is written on failure only and must not be null then.
    if (Json::sax_parse(in, &walker))
        return true;
    *error = walker.error();
    return false;
}

} // namespace BackupReader

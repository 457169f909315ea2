/*
 * Gives SQLite and the C++ callers one case-insensitive order, based on case-folded text.
 * registerWith attaches the collation and the folding function to a single connection, so each
 * connection needs its own call. The collation handles ASCII byte by byte and passes other text to
 * compare.
 */
#include "data/unicode_case.h"

#include "data/sql_database.h"

#include <sqlcipher/sqlite3.h>

namespace {

bool isAscii(const char* text, int length) {
    for (int i = 0; i < length; ++i)
        if (static_cast<unsigned char>(text[i]) >= 0x80)
            return false;
    return true;
}

int asciiCompare(const char* a, int lengthA, const char* b, int lengthB) {
    const int n = qMin(lengthA, lengthB);
    for (int i = 0; i < n; ++i) {
        // Folds to lower case as toCaseFolded does: '_' (95) must sort before 'a' (97), while an
        // upper-case fold to 'A' (65) would reverse them.
        const int ca = (a[i] >= 'A' && a[i] <= 'Z') ? a[i] + 32 : a[i];
        const int cb = (b[i] >= 'A' && b[i] <= 'Z') ? b[i] + 32 : b[i];
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    // With a common prefix the shorter text comes first: "egg" before "Eggs".
    return lengthA == lengthB ? 0 : (lengthA < lengthB ? -1 : 1);
}

// Pure ASCII takes a fast path that orders exactly as the folded comparison.
int collate(void*, int lengthA, const void* a, int lengthB, const void* b) {
    const auto* ta = static_cast<const char*>(a);
    const auto* tb = static_cast<const char*>(b);
    if (isAscii(ta, lengthA) && isAscii(tb, lengthB))
        return asciiCompare(ta, lengthA, tb, lengthB);
    return UnicodeCase::compare(QString::fromUtf8(ta, lengthA), QString::fromUtf8(tb, lengthB));
}

void unifold(sqlite3_context* context, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    // The text is fetched before its byte count, because this call may convert the value to UTF-8
    // and change its length.
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    const QByteArray folded =
        QString::fromUtf8(text, sqlite3_value_bytes(argv[0])).toCaseFolded().toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, since folded is destroyed on return.
    sqlite3_result_text(context, folded.constData(), int(folded.size()), SQLITE_TRANSIENT);
}

} // namespace

namespace UnicodeCase {

void registerWith(SqlDatabase& connection) {
    sqlite3* db = connection.handle();
    if (!db)
        return;
    sqlite3_create_collation(db, "UNICASE", SQLITE_UTF8, nullptr, collate);
    sqlite3_create_function(db, "unifold", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, unifold,
                            nullptr, nullptr);
}

int compare(const QString& a, const QString& b) {
    const int c = a.toCaseFolded().compare(b.toCaseFolded(), Qt::CaseSensitive);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

bool equal(const QString& a, const QString& b) {
    return compare(a, b) == 0;
}

} // namespace UnicodeCase

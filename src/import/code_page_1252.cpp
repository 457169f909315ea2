#include "import/code_page_1252.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace {
constexpr char kName[] = "windows-1252";
} // namespace

namespace CodePage1252 {

QString Decode(const char* text, int length) {
    QStringDecoder windows(kName);
    return windows.decode(QByteArrayView(text, length));
}

QByteArray Encode(const QString& text) {
    QByteArray result;
    result.reserve(text.size());
    // One unit at a time, each with an encoder of its own (resetting one
    // keeps its error), so that what the code page lacks becomes '?' as the
    // older programs wrote it, not the library's substitute byte. Only
    // passwords are written, so the cost does not matter.
    for (const QChar unit : text) {
        QStringEncoder windows(kName);
        const QByteArray byte = windows.encode(QStringView(&unit, 1));
        result.append(windows.hasError() || byte.size() != 1 ? QByteArray("?") : byte);
    }
    return result;
}

} // namespace Code_Page_1252

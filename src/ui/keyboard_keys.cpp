/*
 * Lays the keyboard out as rows of captions and turns a caption into the character it appends. The
 * caption is also the key's identity: its length and content alone tell character keys from
 * command keys.
 */
#include "ui/keyboard_keys.h"

namespace KeyboardKeys {

namespace {
// The two strings pair by position, so change them together: "." and ">" both stand at index 17.
const QString kPlain = QStringLiteral("1234567890-=[]\\;'.,/");
const QString kShifted = QStringLiteral("!@#$%^&*()_+{}|:\"><?");
} // namespace

QList<QStringList> rows() {
    auto keys = [](const QString& characters) {
        QStringList captions;
        for (QChar c : characters)
            captions << QString(c);
        return captions;
    };
    return {
        keys(QStringLiteral("1234567890-=")) << Backspace,
        keys(QStringLiteral("QWERTYUIOP[]\\")),
        keys(QStringLiteral("ASDFGHJKL;'")) << Enter,
        keys(QStringLiteral("ZXCVBNM.,/")) << Escape << Clear, // the period before the comma
        {Space},
    };
}

bool isCharacterKey(const QString& caption) {
    // The length test comes first because the space bar's caption is empty and has no character 0.
    return caption.size() == 1 && (caption.at(0).isLetter() || kPlain.contains(caption));
}

QString characterOf(const QString& caption, bool rightButton) {
    if (!isCharacterKey(caption))
        return QString();
    const QChar key = caption.at(0);
    if (key.isLetter())
        return rightButton ? QString(key.toUpper()) : QString(key.toLower());
    return rightButton ? QString(kShifted.at(kPlain.indexOf(key))) : caption;
}

} // namespace Keyboard_Keys

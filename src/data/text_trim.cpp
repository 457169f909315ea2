/*
 * Narrows the range from both ends, then copies it; all-blank text gives an empty string.
 */
#include "data/text_trim.h"

QString trimControls(const QString& text) {
    int begin = 0;
    int end = int(text.size());
    while (begin < end && text.at(begin).unicode() <= 0x20)
        ++begin;
    while (end > begin && text.at(end - 1).unicode() <= 0x20)
        --end;
    return text.mid(begin, end - begin);
}

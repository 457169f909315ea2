#pragma once

#include <QString>

// Removes blanks and every other control character (code below 33) at both
// ends, as typed text is cleaned before use.
QString trimControls(const QString& text);

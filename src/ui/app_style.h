#pragma once

class QFont;
class QStyle;

// The application's style: the platform's own, with the menu bar's overflow
// arrow drawn instead of read from an image file, so that start-up does not
// load the image format plugins just to recognise that file, and menu bar
// items as compact as the window sizes we lay out for expect.
QStyle* createAppStyle();

// The style above and the font the screens were laid out for, application-wide.
void applyApplicationLook();

// Arial at a pixel size, as the screens were laid out for, served by its
// metric twin Liberation Sans.
QFont arialFont(int pixels);

// The font of every figure grid: 11 pixels, so that rows of 16 pixels hold it.
QFont gridFont();

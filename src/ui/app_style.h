#pragma once

class QStyle;

// The application's style: the platform's own, with the menu bar's overflow
// arrow drawn instead of read from an image file, so that start-up does not
// load the image format plugins just to recognise that file.
QStyle* Create_App_Style();

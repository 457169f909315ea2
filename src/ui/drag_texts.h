#pragma once

#include <QStringList>

class QMimeData;

// The texts of the items dragged from a list or grid of this program (the
// item views' own drag format), in the order they were dragged; empty for
// anything else.
QStringList draggedTexts(const QMimeData* data);

#pragma once

#include "nutrition/nutrition_label.h"

#include <QByteArray>
#include <QImage>
#include <QRectF>
#include <QSizeF>

class QPainter;

// The label drawn in the standard layout: black rules, bold headings, the
// %DV column. Laid out in points at a fixed width; drawn at any scale.
namespace LabelPainter {

constexpr double kWidth = 240;

// The label's size in points.
QSizeF size(const NutritionLabel& label);
// Draws the label at its size times scale, its top left at origin.
void paint(QPainter& painter, const NutritionLabel& label, const QPointF& origin, double scale);
// Draws it as large as fits in target, centred.
void paintFitted(QPainter& painter, const NutritionLabel& label, const QRectF& target);

// A white picture of the label, scale pixels per point.
QImage image(const NutritionLabel& label, double scale);
QByteArray png(const NutritionLabel& label, double scale = 3);
// A one-page PDF the size of the label.
QByteArray pdf(const NutritionLabel& label);

} // namespace LabelPainter

#pragma once

#include <QFont>
#include <QString>

class QPainter;
class QPagedPaintDevice;
struct NutritionLabel;

// Rows of text on paper: what the recipe card and the shopping list print.
namespace PagedText {

constexpr double kLineHeight = 15;
constexpr double kCostWidth = 70;

// Liberation Sans at that size in points.
QFont cardFont(double points, bool bold);

// Draws in points from the page's printable top left, breaking pages.
class Page {
public:
    Page(QPainter& painter, QPagedPaintDevice& device);

    double width() const { return m_width; }
    // A new page when that much height no longer fits on this one.
    void need(double height);
    // Left text, and right-aligned text in the last kCostWidth points.
    void row(const QString& left, const QString& right, const QFont& f, double height);
    void rule();
    void paragraph(const QString& text, const QFont& f);
    void label(const NutritionLabel& label);

private:
    QPainter& m_painter;
    QPagedPaintDevice& m_device;
    double m_width = 0;
    double m_height = 0;
    double m_y = 0;
};

} // namespace PagedText

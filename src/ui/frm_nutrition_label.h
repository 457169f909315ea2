#pragma once

#include "nutrition/nutrition_label.h"

#include <QWidget>

class QAction;

// A recipe's or meal's Nutrition Facts label, drawn as large as the window
// allows; saved as a picture or a PDF, printed, or copied.
class NutritionLabelWindow : public QWidget {
    Q_OBJECT
public:
    explicit NutritionLabelWindow(QWidget* parent = nullptr);

    void showLabel(const NutritionLabel& label);
    const NutritionLabel& label() const { return m_label; }

    void savePng();
    void savePdf();
    void print();
    void copy();

    QWidget* view() const { return m_view; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void saveAs(const QString& caption, const QString& filter, const QByteArray& bytes);

    NutritionLabel m_label;
    QWidget* m_view;
    bool m_shownBefore = false;
};

#pragma once

#include "nutrition/nutrition_label.h"

#include <QWidget>
#include <functional>
#include <optional>

struct CustSettings;
class QAction;

// A recipe's or meal's Nutrition Facts label, drawn as large as the window
// allows; saved as a picture or a PDF, printed, or copied.
class NutritionLabelWindow : public QWidget {
    Q_OBJECT
public:
    // Saving starts in the settings' export folder.
    explicit NutritionLabelWindow(const CustSettings& settings, QWidget* parent = nullptr);

    // Reads the label again: none when what it shows no longer exists.
    using Reread = std::function<std::optional<NutritionLabel>()>;

    // Shows the label; reread brings it up to date whenever the window is
    // activated and before it is saved, printed or copied, so that a recipe
    // changed meanwhile never leaves with its old figures.
    void showLabel(const NutritionLabel& label, Reread reread = {},
                   const QString& gone = QString());
    const NutritionLabel& label() const { return m_label; }

    void savePng();
    void savePdf();
    void print();
    void copy();

    QWidget* view() const { return m_view; }

protected:
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;

private:
    const CustSettings& m_settings;
    void saveAs(const QString& caption, const QString& filter, const QByteArray& bytes);
    // False, after saying so, when what the label shows no longer exists.
    bool refresh();
    void setLabel(const NutritionLabel& label);

    NutritionLabel m_label;
    Reread m_reread;
    QString m_gone;
    QWidget* m_view;
    bool m_shownBefore = false;
};

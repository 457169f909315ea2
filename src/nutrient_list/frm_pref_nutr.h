#pragma once

#include "nutrition/nutrient_list_editor.h"

#include <QListWidget>
#include <QWidget>

class QAction;
class QLabel;
class QToolButton;
class TMDB;

// A list of My Nutrient List that takes items dragged from either list.
class NutrientDropList : public QListWidget {
    Q_OBJECT
public:
    using QListWidget::QListWidget;
    // Whether a drag from this source may land here (set by the window).
    std::function<bool(QObject* source)> acceptsFrom;

signals:
    // targetRow -1: below the last item.
    void Dropped(QListWidget* source, int targetRow);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
};

// My Nutrient List: which nutrients the analyses show, and in which order.
class Tfrm_pref_nutr : public QWidget {
    Q_OBJECT
public:
    Tfrm_pref_nutr(TMDB& mdb, QWidget* parent = nullptr);

    void menu_item_reloadClick();
    void menu_item_saveClick();
    void sbtn_left_upClick();
    void sbtn_left_downClick();
    void sbtn_right_upClick();
    void sbtn_right_downClick();
    void sbtn_move_left_to_rightClick();
    void sbtn_move_right_to_leftClick();
    // A drop on a list, from the list the drag started in.
    void LB_LeftDragDrop(QListWidget* source, int targetRow);
    void LB_RightDragDrop(QListWidget* source, int targetRow);

    bool Changed() const { return m_changed; }

    QLabel* lbl_show;
    QLabel* lbl_hide;
    NutrientDropList* LB_Left;
    NutrientDropList* LB_Right;
    QToolButton* sbtn_left_up;
    QToolButton* sbtn_left_down;
    QToolButton* sbtn_right_up;
    QToolButton* sbtn_right_down;
    QToolButton* sbtn_move_left_to_right;
    QToolButton* sbtn_move_right_to_left;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    using Side = NutrientListEditor::Side;
    void FormShow();
    void load();
    void update();
    void showLists(NutrientListEditor::Selected selected);
    void moveWithin(Side side, bool up);
    void dropOn(Side target, QListWidget* source, int targetRow);
    QListWidget* listOf(Side side) const;
    QToolButton* addButton(const QString& name, const QString& hint, Qt::ArrowType arrow);

    TMDB& m_mdb;
    NutrientListEditor m_lists;
    bool m_changed = false;
};

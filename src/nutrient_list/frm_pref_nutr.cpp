/*
 * Lets the user divide the nutrients between a Show list and a Hide list and put each in order, by
 * buttons or by dragging. The list editor object holds the real state and decides which moves are
 * allowed; the two widgets are only redrawn from it. Every edit follows the same path: change the
 * editor, redraw both lists with the rows it names, then refresh buttons, counts and the changed
 * flag. Saving turns the editor's lists into text, stores that, and then brings the settings in
 * memory into line.
 */
#include "nutrient_list/frm_pref_nutr.h"

#include "data/db_names.h"
#include "data/tmdb.h"
#include "nutrition/nutrient_catalogue.h"
#include "ui/dialogs.h"
#include "ui/menu_actions.h"
#include "ui/palette.h"
#include "ui/screen_names.h"

#include <QCloseEvent>
#include <QDragMoveEvent>
#include <QGridLayout>
#include <QLabel>
#include <QMenuBar>
#include <QToolButton>
#include <QVBoxLayout>

// The window supplies the acceptsFrom rule; without one, every drag is refused.
void NutrientDropList::dragEnterEvent(QDragEnterEvent* event) {
    if (acceptsFrom && acceptsFrom(event->source()))
        event->acceptProposedAction();
    else
        event->ignore();
}

// The same test again for each movement, replacing the base class's own decision, which looks at
// the items and not at the window's rule.
void NutrientDropList::dragMoveEvent(QDragMoveEvent* event) {
    if (acceptsFrom && acceptsFrom(event->source()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void NutrientDropList::dropEvent(QDropEvent* event) {
    auto* source = qobject_cast<QListWidget*>(event->source());
    // The rule is tested once more at the drop itself, and a source that is not a list widget is
    // turned away.
    if (!source || !acceptsFrom || !acceptsFrom(source)) {
        event->ignore();
        return;
    }
    // With a move action reported back, the source view would delete the dragged row itself, on
    // top of the window's own change.
    event->setDropAction(Qt::IgnoreAction); // the window moves the item itself
    event->accept();
    // The row is -1 when the drop lands on no item, such as the empty space below the last one.
    emit dropped(source, indexAt(event->position().toPoint()).row());
}

Tfrm_pref_nutr::Tfrm_pref_nutr(TMDB& mdb, QWidget* parent) : QWidget(parent, Qt::Tool), m_mdb(mdb) {
    setObjectName(ScreenName::kPreferredNutrients);
    setWindowTitle(tr("My Nutrient List"));
    Palette::setBackground(this, Palette::kSilver);
    setGeometry(429, 199, 403, 440);
    // Opened from the main menu as a modal window, freed when it closes.
    setWindowModality(Qt::ApplicationModal);
    setAttribute(Qt::WA_DeleteOnClose);

    auto* layout = new QVBoxLayout(this);
    auto* menuBar = new QMenuBar(this);
    layout->setMenuBar(menuBar);
    QMenu* item = addNamedMenu(menuBar, QStringLiteral("menu_item"), tr("Item"));
    addMenuAction(item, QStringLiteral("menu_item_save"), tr("Save"), this,
                  &Tfrm_pref_nutr::menu_item_saveClick);
    addMenuAction(item, QStringLiteral("menu_item_reload"), tr("Reload"), this,
                  &Tfrm_pref_nutr::menu_item_reloadClick);
    addMenuAction(menuBar, QStringLiteral("menu_close"), tr("Close"), this, &QWidget::close);

    // Both lists are drag source and drop target, so one helper sets them up alike.
    auto makeList = [this](const QString& name, const QString& hint) {
        auto* list = new NutrientDropList(this);
        list->setObjectName(name);
        list->setToolTip(hint);
        Palette::setBackground(list, Palette::kCream);
        list->setDragEnabled(true);
        list->setAcceptDrops(true);
        list->setDragDropMode(QAbstractItemView::DragDrop);
        return list;
    };
    LB_Left = makeList(QStringLiteral("LB_Left"), tr("Show these nutrients"));
    LB_Right = makeList(QStringLiteral("LB_Right"), tr("Hide these nutrients"));
    // Either list takes drags from both, but the Show list never gives up its last item.
    LB_Left->acceptsFrom = [this](QObject* source) {
        return source == LB_Left || source == LB_Right;
    };
    // A drag within the Hide list only reorders it and passes freely; one from the Show list
    // depends on the editor's state at that moment, so the rule is asked again each time.
    LB_Right->acceptsFrom = [this](QObject* source) {
        return source == LB_Right || (source == LB_Left && m_lists.canHideShownNutrient());
    };
    connect(LB_Left, &NutrientDropList::dropped, this, &Tfrm_pref_nutr::LB_LeftDragDrop);
    connect(LB_Right, &NutrientDropList::dropped, this, &Tfrm_pref_nutr::LB_RightDragDrop);

    const QString up = tr("Move item up");
    const QString down = tr("Move item down");
    sbtn_left_up = addButton(QStringLiteral("sbtn_left_up"), up, Qt::UpArrow);
    sbtn_left_down = addButton(QStringLiteral("sbtn_left_down"), down, Qt::DownArrow);
    sbtn_right_up = addButton(QStringLiteral("sbtn_right_up"), up, Qt::UpArrow);
    sbtn_right_down = addButton(QStringLiteral("sbtn_right_down"), down, Qt::DownArrow);
    sbtn_move_left_to_right =
        addButton(QStringLiteral("sbtn_move_left_to_right"),
                  tr("Move item form Show list to Hide list"), Qt::RightArrow);
    sbtn_move_right_to_left = addButton(QStringLiteral("sbtn_move_right_to_left"),
                                        tr("Move item form Hide list to Show list"), Qt::LeftArrow);
    connect(sbtn_left_up, &QToolButton::clicked, this, &Tfrm_pref_nutr::sbtn_left_upClick);
    connect(sbtn_left_down, &QToolButton::clicked, this, &Tfrm_pref_nutr::sbtn_left_downClick);
    connect(sbtn_right_up, &QToolButton::clicked, this, &Tfrm_pref_nutr::sbtn_right_upClick);
    connect(sbtn_right_down, &QToolButton::clicked, this, &Tfrm_pref_nutr::sbtn_right_downClick);
    connect(sbtn_move_left_to_right, &QToolButton::clicked, this,
            &Tfrm_pref_nutr::sbtn_move_left_to_rightClick);
    connect(sbtn_move_right_to_left, &QToolButton::clicked, this,
            &Tfrm_pref_nutr::sbtn_move_right_to_leftClick);

    lbl_show = new QLabel(tr("Show"), this);
    lbl_show->setObjectName(QStringLiteral("lbl_show"));
    lbl_hide = new QLabel(tr("Hide"), this);
    lbl_hide->setObjectName(QStringLiteral("lbl_hide"));

    auto* grid = new QGridLayout;
    grid->addWidget(lbl_show, 0, 1);
    grid->addWidget(lbl_hide, 0, 3);
    // The stretches above and below keep the buttons centred beside their list.
    auto column = [](std::initializer_list<QWidget*> widgets) {
        auto* box = new QVBoxLayout;
        box->addStretch();
        for (QWidget* widget : widgets)
            box->addWidget(widget);
        box->addStretch();
        return box;
    };
    // From left to right: order buttons for Show, the Show list, the buttons between the lists,
    // the Hide list, order buttons for Hide. The labels sit in row 0 above columns 1 and 3.
    grid->addLayout(column({sbtn_left_up, sbtn_left_down}), 1, 0);
    grid->addWidget(LB_Left, 1, 1);
    grid->addLayout(column({sbtn_move_left_to_right, sbtn_move_right_to_left}), 1, 2);
    grid->addWidget(LB_Right, 1, 3);
    grid->addLayout(column({sbtn_right_up, sbtn_right_down}), 1, 4);
    layout->addLayout(grid);
}

QToolButton* Tfrm_pref_nutr::addButton(const QString& name, const QString& hint,
                                       Qt::ArrowType arrow) {
    auto* button = new QToolButton(this);
    button->setObjectName(name);
    button->setToolTip(hint);
    button->setArrowType(arrow);
    return button;
}

QListWidget* Tfrm_pref_nutr::listOf(Side side) const {
    return side == Side::Show ? LB_Left : LB_Right;
}

void Tfrm_pref_nutr::showEvent(QShowEvent* event) {
    FormShow();
    QWidget::showEvent(event);
}

// load ends in update, which sets the changed flag, so the flag must be cleared after it and not
// before.
void Tfrm_pref_nutr::FormShow() {
    load();
    m_changed = false;
}

void Tfrm_pref_nutr::menu_item_reloadClick() {
    load(); // the changed flag stays set, so closing still asks
}

void Tfrm_pref_nutr::load() {
    m_lists.load(m_mdb.Nutrient_Selection);
    // Show starts at its first row. Hide does too, unless it is empty, when -1 leaves it without a
    // current row.
    showLists({0, m_lists.items(Side::Hide).isEmpty() ? -1 : 0});
    update();
}

// Both lists redrawn from the editor, with the rows it selected.
void Tfrm_pref_nutr::showLists(NutrientListEditor::Selected selected) {
    for (Side side : {Side::Show, Side::Hide}) {
        QListWidget* list = listOf(side);
        // Read before the clear, which loses the current row.
        const int keep = list->currentRow();
        list->clear();
        // The editor holds catalogue positions, not names, so the widget's text is for display
        // only and rows are matched by position.
        for (int number : m_lists.items(side))
            list->addItem(Nutrient_Catalogue[size_t(number)].Nutr_Name);
        const int row = side == Side::Show ? selected.show : selected.hide;
        // kUnchanged stands for the row the list had before; any other value is set as it is, -1
        // meaning no selection.
        list->setCurrentRow(row == NutrientListEditor::kUnchanged ? keep : row);
    }
}

// Hides QWidget::update, so a plain call in this class does not ask for a repaint. It brings the
// controls into line with the editor and marks the lists as changed, so it belongs after an edit.
void Tfrm_pref_nutr::update() {
    for (Side side : {Side::Show, Side::Hide}) {
        const bool reorder = m_lists.canReorder(side);
        (side == Side::Show ? sbtn_left_up : sbtn_right_up)->setEnabled(reorder);
        (side == Side::Show ? sbtn_left_down : sbtn_right_down)->setEnabled(reorder);
    }
    sbtn_move_left_to_right->setEnabled(m_lists.canHideShownNutrient());
    sbtn_move_right_to_left->setEnabled(m_lists.canShowHiddenNutrient());
    lbl_show->setText(tr("Show (%1)").arg(m_lists.items(Side::Show).size()));
    lbl_hide->setText(tr("Hide (%1)").arg(m_lists.items(Side::Hide).size()));
    m_changed = true;
}

// Shared by the four order buttons. The editor makes the move and answers the row where the item
// now stands, so the selection follows it and repeated clicks carry the same item on.
void Tfrm_pref_nutr::moveWithin(Side side, bool up) {
    if (!m_lists.canReorder(side))
        return;
    QListWidget* list = listOf(side);
    const int row =
        up ? m_lists.moveUp(side, list->currentRow()) : m_lists.moveDown(side, list->currentRow());
    NutrientListEditor::Selected selected;
    (side == Side::Show ? selected.show : selected.hide) = row;
    showLists(selected);
    update();
}

void Tfrm_pref_nutr::sbtn_left_upClick() {
    moveWithin(Side::Show, true);
}
void Tfrm_pref_nutr::sbtn_left_downClick() {
    moveWithin(Side::Show, false);
}
void Tfrm_pref_nutr::sbtn_right_upClick() {
    moveWithin(Side::Hide, true);
}
void Tfrm_pref_nutr::sbtn_right_downClick() {
    moveWithin(Side::Hide, false);
}

void Tfrm_pref_nutr::sbtn_move_left_to_rightClick() {
    // The button is disabled in this case, but the slot can also be called directly.
    if (!m_lists.canHideShownNutrient())
        return;
    // The editor's answer is passed straight on, as a move between the lists affects the selection
    // in both.
    showLists(m_lists.hideShownNutrient(LB_Left->currentRow()));
    update();
}

void Tfrm_pref_nutr::sbtn_move_right_to_leftClick() {
    if (!m_lists.canShowHiddenNutrient())
        return;
    showLists(m_lists.showHiddenNutrient(LB_Right->currentRow()));
    update();
}

void Tfrm_pref_nutr::dropOn(Side target, QListWidget* source, int targetRow) {
    // A source other than LB_Left counts as Hide, which holds because acceptsFrom admits no third
    // list.
    const Side from = source == LB_Left ? Side::Show : Side::Hide;
    NutrientListEditor::Selected selected;
    // The item moved is the source's current row. When the editor declines the drop, nothing is
    // redrawn and the changed flag stays as it was.
    if (m_lists.drop(from, source->currentRow(), target, targetRow, &selected)) {
        showLists(selected);
        update();
    }
}

void Tfrm_pref_nutr::LB_LeftDragDrop(QListWidget* source, int targetRow) {
    dropOn(Side::Show, source, targetRow);
}

void Tfrm_pref_nutr::LB_RightDragDrop(QListWidget* source, int targetRow) {
    dropOn(Side::Hide, source, targetRow);
}

void Tfrm_pref_nutr::menu_item_saveClick() {
    const NutrientSelectionType selection = m_lists.selection();
    const QString text = nutrientSelectionText(selection);
    // The row is written before anything in memory changes, so a failed save leaves the running
    // settings as they were and the changed flag set.
    if (!m_mdb.writeCustRow({{DbNames::kCustNFilter, text}})) {
        Dialogs::error(this,
                       tr("The nutrient list could not be saved.\n") + m_mdb.ADO_CUST.lastError());
        return;
    }
    m_mdb.Cust_Settings.N_Filter = text;
    // Read back from the saved text, not copied from the editor, so the selection in use is the
    // one that this text gives when parsed.
    m_mdb.Nutrient_Selection = parseNutrientSelection(text);
    m_changed = false;
}

void Tfrm_pref_nutr::closeEvent(QCloseEvent* event) {
    if (m_changed && !Dialogs::confirmDiscard(this, tr("Do you want to close without saving?"))) {
        // Ignoring the event keeps the window and its unsaved lists; accepting it lets Qt free the
        // window.
        event->ignore();
        return;
    }
    event->accept();
}

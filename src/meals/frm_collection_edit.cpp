/*
 * Edits one meal or group: its name, notes and recipe rows. m_rows holds the rows and the grid
 * mirrors them, so a change goes to m_rows first and is then painted by showRow(). openEditor()
 * loads a record or starts an empty one. Menu_SaveClick() checks the name and passes it to
 * store(), which saves against the version last read or written; a conflict goes to
 * resolveConflict(), which can reload or call store() again for a new record. The altered mark
 * decides whether the user is asked before edits are dropped.
 */
#include "meals/frm_collection_edit.h"

#include "data/row_versions.h"
#include "data/tmdb.h"
#include "meals/frm_collection_list.h"
#include "ui/app_style.h"
#include "ui/dialogs.h"
#include "ui/elsewhere_notice.h"
#include "ui/entry_launchers.h"
#include "ui/grid_setup.h"
#include "ui/menu_actions.h"
#include "ui/row_moves.h"
#include "ui/save_conflict.h"
#include "ui/run_context.h"
#include "ui/screen_names.h"

#include <QDropEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTableWidget>

#include <algorithm>

namespace {
// A key that types a character, or Backspace; Shift, arrows, Home or Tab change nothing.
bool typesSomething(const QKeyEvent& key) {
    // Tested by key, since the text of Backspace is a control character and would fail the
    // isPrint() test below.
    if (key.key() == Qt::Key_Backspace)
        return true;
    const QString text = key.text();
    // A key held with Alt can still carry a printable text, so the modifiers are tested too. Shift
    // is not among them, as capitals count as typing.
    return !text.isEmpty() && text.at(0).isPrint() &&
           !(key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}
} // namespace

CollectionEditWindow::CollectionEditWindow(RunContext& context, TMDB& mdb,
                                           const CollectionKind& kind,
                                           const CollectionEditorTexts& texts, QWidget* parent)
    : EditorWindow(texts.objectName, kind.noun(), parent), m_context(context), m_mdb(mdb),
      m_kind(kind), m_texts(texts) {
    setWindowTitle(texts.newCaption);
    resize(316, 289);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* menuBar = new QMenuBar(this);
    layout->setMenuBar(menuBar);
    QMenu* record = addNamedMenu(menuBar, QStringLiteral("menuRecord"), texts.caption);
    addMenuAction(record, QStringLiteral("Menu_Save"), tr("Save"), this,
                  &CollectionEditWindow::Menu_SaveClick);
    QMenu* recipe = addNamedMenu(menuBar, QStringLiteral("menuRecipe"), tr("Recipe"));
    addMenuAction(recipe, QStringLiteral("menuMoveUp"), tr("Move Up"), this,
                  &CollectionEditWindow::menuMoveUpClick);
    addMenuAction(recipe, QStringLiteral("menuMoveDown"), tr("Move Down"), this,
                  &CollectionEditWindow::menuMoveDownClick);
    addMenuAction(recipe, QStringLiteral("menuRemove"), tr("Remove"), this,
                  &CollectionEditWindow::menuRemoveClick);
    QMenu* pickList = addNamedMenu(menuBar, QStringLiteral("menuPickList"), tr("PickList"));
    addMenuAction(pickList, QStringLiteral("Menu_PickList_Recipe"), tr("Recipe"), this, [this] {
        if (QWidget* recipes = m_context.screens().screen(ScreenName::frm_rcpe_list)) {
            recipes->show();
            recipes->raise();
        }
    });
    addMenuAction(menuBar, QStringLiteral("Menu_Close"), tr("Close"), this, &QWidget::close);

    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(new QLabel(tr("Name"), this));
    Edit_Name = new QLineEdit(this);
    Edit_Name->setObjectName(QStringLiteral("Edit_Name"));
    Edit_Name->setMaxLength(Collections::kNameLength);
    Edit_Name->setToolTip(texts.nameHint);
    // From here on eventFilter() can be called while SGrid is still null, which is why it tests
    // the pointer.
    Edit_Name->installEventFilter(this);
    installKeyboardLauncher(Edit_Name);
    nameRow->addWidget(Edit_Name);
    layout->addLayout(nameRow);

    SGrid = new QTableWidget(Collections::kGridRows, 2, this);
    // Compact rows, as the window's specified size assumes.
    setupFigureGrid(SGrid, QStringLiteral("SGrid"), QFontMetrics(gridFont()).height() + 4);
    SGrid->setPalette(QPalette());   // the desktop's own colours, not the figure grids' cream
    SGrid->setColumnHidden(1, true); // the recipe's id is what a save writes
    // The name column is the last visible one, so stretching would override the width set next.
    SGrid->horizontalHeader()->setStretchLastSection(false);
    SGrid->setColumnWidth(0, 400);
    SGrid->setToolTip(texts.gridHint);
    SGrid->setAcceptDrops(true);
    SGrid->viewport()->setAcceptDrops(true);
    // A table gets its drag and drop events through its viewport, so a filter on SGrid itself
    // would miss them.
    SGrid->viewport()->installEventFilter(this);
    layout->addWidget(SGrid, 1);

    Memo = addNotesBox(this, layout, texts.memoHint);
    // A plain text edit has no length limit of its own, so a text that is too long is cut after
    // the change. Setting the cut text fires textChanged again; that second pass finds the length
    // within the limit and ends the recursion.
    connect(Memo, &QPlainTextEdit::textChanged, this, [this] {
        if (Memo->toPlainText().size() > Collections::kMemoLength)
            Memo->setPlainText(Memo->toPlainText().left(Collections::kMemoLength));
    });
    StatusBar = addStatusBar(this, layout);
    m_notice = new ElsewhereNotice(
        m_mdb, StatusBar,
        [this] {
            // m_new has to be tested as well as m_id, because clear() leaves the id of the record
            // shown before in place. For a new record the version query is skipped.
            const bool open = !m_new && m_id > 0;
            return ElsewhereNotice::Versions{
                open ? RowVersions::versionOf(m_mdb.ADO_MAIN, m_kind.stored.table,
                                              m_kind.stored.id, m_id)
                     : std::nullopt,
                m_version, open};
        },
        [this] { reloadStored(true); });

    watchForChanges(Edit_Name);
    watchForChanges(Memo);
    // Comes last, as it uses the fields, the grid, the status bar and the notice, which must all
    // exist by then.
    clear();
}

// Empties what is shown but leaves m_id, m_version, m_new and m_nameAtOpening alone; callers set
// those they need afterwards.
void CollectionEditWindow::clear() {
    Quiet quiet(*this);
    Edit_Name->clear();
    Memo->clear();
    m_rows.clear();
    for (int row = 0; row < m_rows.rowCount(); ++row)
        showRow(row);
    setCurrentRow(0);
    showCount();
    setAltered(false);
    m_notice->dismiss();
}

void CollectionEditWindow::showRow(int row) {
    const CollectionMember& member = m_rows.rowAt(row);
    for (int column = 0; column < 2; ++column) {
        QTableWidgetItem* item = SGrid->item(row, column);
        // A cell has no item until one is set, so the first painting makes it and later ones reuse
        // it.
        if (!item)
            SGrid->setItem(row, column, item = new QTableWidgetItem);
        item->setText(column == 0 ? member.name : member.recipeId);
    }
}

// Every row with a name counts, also one below a gap that a move made.
void CollectionEditWindow::showCount() {
    const QList<CollectionMember>& rows = m_rows.rows();
    // Soup, an empty row and Stew give 2, though the last of them stands in the third row.
    const int count = int(std::count_if(rows.cbegin(), rows.cend(),
                                        [](const CollectionMember& row) { return row.filled(); }));
    showCountIn(StatusBar, count, QStringLiteral("recipe"), QStringLiteral("recipes"));
}

void CollectionEditWindow::setCurrentRow(int row) {
    SGrid->setCurrentCell(row, 0);
}

// Settles unsaved edits first, then reads the record, and only then clears the window, so a record
// that cannot be loaded leaves the fields and rows as they were. An empty id skips the reading and
// ends in an empty editor with m_new set.
void CollectionEditWindow::openEditor(const QString& id) {
    // A hidden editor can still carry the mark from its last use; it is dropped without a
    // question.
    if (!isVisible()) {
        setAltered(false);
    } else if (altered()) {
        const QString question = tr("Current %1 has been altered, do you want to "
                                    "continue without saving?")
                                     .arg(m_kind.noun());
        if (!Dialogs::confirmDiscard(this, question))
            Menu_SaveClick(); // whatever its outcome, the open goes on
        setAltered(false);
    }
    std::optional<CollectionRecord> record;
    if (!id.isEmpty()) {
        record = loadOrSay(id.toLongLong());
        if (!record)
            return;
    }
    clear();
    m_new = !record;
    if (record)
        showRecord(*record);
    setWindowTitle(record ? m_texts.caption : m_texts.newCaption);
    // Taken after the fields are filled, so it is the stored name, or empty for a new record.
    // check() and save() get it next to the current name.
    m_nameAtOpening = Edit_Name->text().trimmed();
    setAltered(false);
    show();
    raise();
    activateWindow();
}

// Takes over id and version together, since store() later offers this version as the one the row
// with this id was opened at. m_new is left to the caller.
void CollectionEditWindow::showRecord(const CollectionRecord& record) {
    Quiet quiet(*this);
    m_id = record.id;
    m_version = record.version;
    m_notice->dismiss();
    Edit_Name->setText(record.name);
    Memo->setPlainText(record.memo);
    m_rows.load(record.members);
    for (int row = 0; row < m_rows.rowCount(); ++row)
        showRow(row);
    showCount();
}

void CollectionEditWindow::showEvent(QShowEvent* event) {
    EditorWindow::showEvent(event);
    showCount();
    // By the texts passed in, this holds for meals and not for groups. An editor already on screen
    // gets no show event from show(), so openEditor() clears the mark itself.
    if (m_texts.showClearsAltered)
        setAltered(false);
    Edit_Name->setFocus();
}

// Watches two objects. A key press in the name field only sets the altered mark and goes on to the
// base class, so the character is still typed. Drag events over the grid are fully handled here
// and return true, which keeps the table's own drop handling out.
bool CollectionEditWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Edit_Name && event->type() == QEvent::KeyPress && m_texts.keyPressAlters &&
        typesSomething(*static_cast<QKeyEvent*>(event)))
        setAltered();
    if (SGrid && watched == SGrid->viewport()) {
        const QEvent::Type type = event->type();
        if (type == QEvent::DragEnter || type == QEvent::DragMove || type == QEvent::Drop) {
            // Drag enter and drag move events both derive from QDropEvent, so the cast holds for
            // the three types tested.
            auto* drop = static_cast<QDropEvent*>(event);
            // The source is null for a drag from another application, and the cast gives null for
            // another kind of widget; both are turned away below.
            const auto* source = qobject_cast<const QListWidget*>(drop->source());
            // Only recipes from the recipe list.
            if (!source || source->window()->objectName() != ScreenName::frm_rcpe_list) {
                drop->ignore();
                return true;
            }
            // Enter and move must be accepted too, or no drop follows.
            drop->acceptProposedAction();
            // The name comes from the list's current item, not from the dragged data, so one drop
            // adds one recipe.
            if (type == QEvent::Drop && source->currentItem())
                dropRecipe(source->currentItem()->text());
            return true;
        }
    }
    return EditorWindow::eventFilter(watched, event);
}

// The recipe goes to the first empty row, wherever the pointer was, so a gap left by a move is
// filled before the rows after it. A negative row means that none is free.
void CollectionEditWindow::dropRecipe(const QString& name) {
    const int row = m_rows.firstEmptyRow();
    if (row < 0) {
        Dialogs::error(
            this,
            tr("A %1 holds at most %2 recipes.").arg(m_kind.noun()).arg(Collections::kGridRows));
        return;
    }
    m_rows.replaceRow(row, {name, m_mdb.Get_Rcpe_ID(name)});
    showRow(row);
    setCurrentRow(row);
    showCount();
    setAltered();
}

void CollectionEditWindow::moveRow(bool up) {
    // The two callbacks repaint rows and move the selection. Only a true result marks the record
    // altered, so a move that does nothing causes no question later.
    if (moveCurrentRow(
            m_rows, SGrid->currentRow(), up, [this](int row) { showRow(row); },
            [this](int row) { setCurrentRow(row); }))
        setAltered();
}

void CollectionEditWindow::menuMoveUpClick() {
    moveRow(true);
}

void CollectionEditWindow::menuMoveDownClick() {
    moveRow(false);
}

void CollectionEditWindow::menuRemoveClick() {
    const int row = SGrid->currentRow();
    // The current row is -1 when no cell is current.
    if (row < 0)
        return;
    if (Dialogs::confirm(this, tr("Remove: ") + m_rows.rowAt(row).name + QLatin1Char('?'))) {
        m_rows.remove(row);
        // Painting starts at the removed row; those above it keep their content.
        for (int r = row; r < m_rows.rowCount(); ++r)
            showRow(r);
        setAltered();
    }
    showCount();
}

bool CollectionEditWindow::Menu_SaveClick() {
    // An empty text means no objection. Otherwise nothing is written and the focus returns to the
    // name.
    const QString problem = Collections::check(m_mdb, m_kind, Edit_Name->text(), m_nameAtOpening);
    if (!problem.isEmpty()) {
        Dialogs::error(this, problem);
        Edit_Name->setFocus();
        return false;
    }
    return store(Edit_Name->text(), m_new);
}

// Does the writing for a plain save and for both ways of saving anew after a conflict. True means
// that the record is stored and the window now stands for it, with its id, version and name taken
// over.
bool CollectionEditWindow::store(const QString& name, bool asNew) {
    RowVersions::Stamp stamp;
    // A new record has no earlier version to compare with, so none is given.
    if (!asNew)
        stamp.opened = m_version;
    QString why;
    const qint64 id =
        Collections::save(m_mdb, m_kind, asNew, m_id, name, asNew ? QString() : m_nameAtOpening,
                          Memo->toPlainText(), m_rows.rows(), &why, &stamp);
    // An id of 0 means that nothing was saved. The stamp then tells a row changed or deleted
    // meanwhile, where the user has a choice, from other failures, which are only reported.
    if (id == 0) {
        if (stamp.conflict == RowVersions::Conflict::Changed ||
            stamp.conflict == RowVersions::Conflict::Deleted)
            return resolveConflict(stamp.conflict, why, name);
        Dialogs::error(this, tr("The %1 could not be saved.\n").arg(m_kind.noun()) + why);
        return false;
    }
    m_id = id;
    // Opened at version 3 and saved as 4, the window must go on with 4; offering 3 at the next
    // save would look like a change made elsewhere.
    m_version = stamp.saved;
    m_new = false;
    m_notice->dismiss();
    // The names differ after a copy was saved under a free name; the field then follows what was
    // stored.
    if (Edit_Name->text() != name) {
        Quiet quiet(*this);
        Edit_Name->setText(name);
    }
    setAltered(false);
    setWindowTitle(m_texts.caption);
    m_nameAtOpening = Edit_Name->text().trimmed();
    if (auto* list = m_context.screens().existing<CollectionListWindow>(m_texts.listName))
        list->refreshList(Edit_Name->text());
    // Sent last, so a listener that turns to this window finds the id and version of the saved
    // row.
    emit m_mdb.dataChanged();
    return true;
}

std::optional<CollectionRecord> CollectionEditWindow::loadOrSay(qint64 id) {
    QString readError;
    std::optional<CollectionRecord> stored = Collections::load(m_mdb, m_kind, id, &readError);
    // No record and no error text means that the row is gone; with a text, the reading itself
    // failed.
    if (!stored)
        Dialogs::error(this, readError.isEmpty()
                                 ? tr("This %1 no longer exists.").arg(m_kind.noun())
                                 : readError);
    return stored;
}

void CollectionEditWindow::reloadStored(bool askFirst) {
    if (askFirst && altered() &&
        !Dialogs::confirmDiscard(
            this, tr("Drop your changes and show the %1 as stored?").arg(m_kind.noun())))
        return;
    // Read before clear(), so if the record cannot be loaded the user's edits stay on screen.
    const std::optional<CollectionRecord> stored = loadOrSay(m_id);
    if (!stored)
        return;
    clear();
    showRecord(*stored);
    m_nameAtOpening = Edit_Name->text().trimmed();
    setAltered(false);
}

// Returns whether the record got stored in the end, so a reload gives false even when it succeeds.
// Both ways of saving anew call store() with asNew set, which passes no opened version and no
// former name.
bool CollectionEditWindow::resolveConflict(RowVersions::Conflict conflict, const QString& message,
                                           const QString& name) {
    switch (SaveConflict::ask(this, conflict, message, true)) {
    case ConflictChoice::Reload:
        reloadStored(false); // the user chose to drop their changes
        return false;
    case ConflictChoice::SaveAsCopy:
        // The copy gets a free name first, while SaveAsNew below keeps the name as typed.
        return store(RowVersions::firstFreeName(m_mdb.ADO_MAIN, m_kind.stored.table,
                                                m_kind.stored.nameKey, name),
                     true);
    case ConflictChoice::SaveAsNew:
        return store(name, true);
    case ConflictChoice::Cancel:
        break;
    }
    // Reached on Cancel: the edits and the altered mark stay, so the user can try again.
    return false;
}

#include "meals/frm_collection_edit.h"

#include "data/tmdb.h"
#include "meals/frm_collection_list.h"
#include "ui/app_style.h"
#include "ui/dialogs.h"
#include "ui/entry_launchers.h"
#include "ui/grid_setup.h"
#include "ui/menu_actions.h"
#include "ui/row_moves.h"
#include "ui/screen_names.h"
#include "ui/screen_registry.h"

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
    if (key.key() == Qt::Key_Backspace)
        return true;
    const QString text = key.text();
    return !text.isEmpty() && text.at(0).isPrint() &&
           !(key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}
} // namespace

Tfrm_collection_edit::Tfrm_collection_edit(TMDB& mdb, const Collection_Kind& kind,
                                           const Collection_Editor_Texts& texts, QWidget* parent)
    : Editor_Window(texts.objectName, kind.noun, parent), m_mdb(mdb), m_kind(kind), m_texts(texts) {
    setWindowTitle(texts.newCaption);
    resize(316, 289);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* menuBar = new QMenuBar(this);
    layout->setMenuBar(menuBar);
    QMenu* record = addNamedMenu(menuBar, QStringLiteral("Menu_Record"), texts.caption);
    addMenuAction(record, QStringLiteral("Menu_Save"), tr("Save"), this,
                  &Tfrm_collection_edit::Menu_SaveClick);
    QMenu* recipe = addNamedMenu(menuBar, QStringLiteral("Menu_Recipe"), tr("Recipe"));
    addMenuAction(recipe, QStringLiteral("Menu_MoveUp"), tr("Move Up"), this,
                  &Tfrm_collection_edit::Menu_MoveUpClick);
    addMenuAction(recipe, QStringLiteral("Menu_MoveDown"), tr("Move Down"), this,
                  &Tfrm_collection_edit::Menu_MoveDownClick);
    addMenuAction(recipe, QStringLiteral("Menu_Remove"), tr("Remove"), this,
                  &Tfrm_collection_edit::Menu_RemoveClick);
    QMenu* pickList =
        addNamedMenu(menuBar, QStringLiteral("Menu_PickList"), tr("PickList"));
    addMenuAction(pickList, QStringLiteral("Menu_PickList_Recipe"), tr("Recipe"), this,
                  [] {
                      if (QWidget* recipes = Screens().screen(ScreenName::frm_rcpe_list)) {
                          recipes->show();
                          recipes->raise();
                      }
                  });
    addMenuAction(menuBar, QStringLiteral("Menu_Close"), tr("Close"), this,
                  &QWidget::close);

    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(new QLabel(tr("Name"), this));
    Edit_Name = new QLineEdit(this);
    Edit_Name->setObjectName(QStringLiteral("Edit_Name"));
    Edit_Name->setMaxLength(Collections::Name_Length);
    Edit_Name->setToolTip(texts.nameHint);
    Edit_Name->installEventFilter(this);
    Install_Keyboard_Launcher(Edit_Name);
    nameRow->addWidget(Edit_Name);
    layout->addLayout(nameRow);

    SGrid = new QTableWidget(Collections::Grid_Rows, 2, this);
    // Compact rows, as the window's specified size assumes.
    Setup_Figure_Grid(SGrid, QStringLiteral("SGrid"), QFontMetrics(gridFont()).height() + 4);
    SGrid->setPalette(QPalette()); // the desktop's own colours, not the figure grids' cream
    SGrid->setColumnHidden(1, true); // the recipe's id is what a save writes
    SGrid->horizontalHeader()->setStretchLastSection(false);
    SGrid->setColumnWidth(0, 400);
    SGrid->setToolTip(texts.gridHint);
    SGrid->setAcceptDrops(true);
    SGrid->viewport()->setAcceptDrops(true);
    SGrid->viewport()->installEventFilter(this);
    layout->addWidget(SGrid, 1);

    Memo = addNotesBox(this, layout, texts.memoHint);
    connect(Memo, &QPlainTextEdit::textChanged, this, [this] {
        if (Memo->toPlainText().size() > Collections::Memo_Length)
            Memo->setPlainText(Memo->toPlainText().left(Collections::Memo_Length));
    });
    StatusBar = addStatusBar(this, layout);

    Watch_For_Changes(Edit_Name);
    Watch_For_Changes(Memo);
    clear();
}

void Tfrm_collection_edit::clear() {
    Quiet quiet(*this);
    Edit_Name->clear();
    Memo->clear();
    m_rows.Clear();
    for (int row = 0; row < m_rows.Size(); ++row)
        showRow(row);
    setCurrentRow(0);
    showCount();
    Set_Altered(false);
}

void Tfrm_collection_edit::showRow(int row) {
    const Collection_Member& member = m_rows.At(row);
    for (int column = 0; column < 2; ++column) {
        QTableWidgetItem* item = SGrid->item(row, column);
        if (!item)
            SGrid->setItem(row, column, item = new QTableWidgetItem);
        item->setText(column == 0 ? member.name : member.recipeId);
    }
}

// Every row with a name counts, also one below a gap that a move made.
void Tfrm_collection_edit::showCount() {
    const QList<Collection_Member>& rows = m_rows.Rows();
    const int count = int(std::count_if(rows.cbegin(), rows.cend(),
                                        [](const Collection_Member& row) { return row.Filled(); }));
    Show_Count(StatusBar, count, QStringLiteral("recipe"), QStringLiteral("recipes"));
}

void Tfrm_collection_edit::setCurrentRow(int row) {
    SGrid->setCurrentCell(row, 0);
}

void Tfrm_collection_edit::Open_Editor(const QString& id) {
    if (!isVisible()) {
        Set_Altered(false);
    } else if (Altered()) {
        const QString question = QStringLiteral("Current %1 has been altered, do you want to "
                                                "continue without saving?")
                                     .arg(m_kind.noun);
        if (!Dialogs::confirmDiscard(this, question))
            Menu_SaveClick(); // whatever its outcome, the open goes on
        Set_Altered(false);
    }
    std::optional<Collection_Record> record;
    if (!id.isEmpty()) {
        QString readError;
        record = Collections::Load(m_mdb, m_kind, id.toLongLong(), &readError);
        if (!record) {
            Dialogs::error(this, readError.isEmpty()
                                     ? QStringLiteral("This %1 no longer exists.").arg(m_kind.noun)
                                     : readError);
            return;
        }
    }
    clear();
    m_new = !record;
    if (record) {
        Quiet quiet(*this);
        m_id = record->id;
        Edit_Name->setText(record->name);
        Memo->setPlainText(record->memo);
        m_rows.Load(record->members);
        for (int row = 0; row < m_rows.Size(); ++row)
            showRow(row);
        showCount();
    }
    setWindowTitle(record ? m_texts.caption : m_texts.newCaption);
    m_nameAtOpening = Edit_Name->text().trimmed();
    Set_Altered(false);
    show();
    raise();
    activateWindow();
}

void Tfrm_collection_edit::showEvent(QShowEvent* event) {
    Editor_Window::showEvent(event);
    showCount();
    if (m_texts.showClearsAltered)
        Set_Altered(false);
    Edit_Name->setFocus();
}

bool Tfrm_collection_edit::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Edit_Name && event->type() == QEvent::KeyPress && m_texts.keyPressAlters &&
        typesSomething(*static_cast<QKeyEvent*>(event)))
        Set_Altered();
    if (SGrid && watched == SGrid->viewport()) {
        const QEvent::Type type = event->type();
        if (type == QEvent::DragEnter || type == QEvent::DragMove || type == QEvent::Drop) {
            auto* drop = static_cast<QDropEvent*>(event);
            const auto* source = qobject_cast<const QListWidget*>(drop->source());
            // Only recipes from the recipe list.
            if (!source || source->window()->objectName() != QLatin1String("frm_rcpe_list")) {
                drop->ignore();
                return true;
            }
            drop->acceptProposedAction();
            if (type == QEvent::Drop && source->currentItem())
                Drop_Recipe(source->currentItem()->text());
            return true;
        }
    }
    return Editor_Window::eventFilter(watched, event);
}

void Tfrm_collection_edit::Drop_Recipe(const QString& name) {
    const int row = m_rows.First_Empty();
    if (row < 0) {
        Dialogs::error(this, tr("A %1 holds at most %2 recipes.")
                                 .arg(m_kind.noun)
                                 .arg(Collections::Grid_Rows));
        return;
    }
    m_rows.Set(row, {name, m_mdb.Get_Rcpe_ID(name)});
    showRow(row);
    setCurrentRow(row);
    showCount();
    Set_Altered();
}

void Tfrm_collection_edit::moveRow(bool up) {
    if (moveCurrentRow(
            m_rows, SGrid->currentRow(), up, [this](int row) { showRow(row); },
            [this](int row) { setCurrentRow(row); }))
        Set_Altered();
}

void Tfrm_collection_edit::Menu_MoveUpClick() {
    moveRow(true);
}

void Tfrm_collection_edit::Menu_MoveDownClick() {
    moveRow(false);
}

void Tfrm_collection_edit::Menu_RemoveClick() {
    const int row = SGrid->currentRow();
    if (row < 0)
        return;
    if (Dialogs::confirm(this,
                         tr("Remove: ") + m_rows.At(row).name + QLatin1Char('?'))) {
        m_rows.Remove(row);
        for (int r = row; r < m_rows.Size(); ++r)
            showRow(r);
        Set_Altered();
    }
    showCount();
}

bool Tfrm_collection_edit::Menu_SaveClick() {
    const QString problem = Collections::Check(m_mdb, m_kind, Edit_Name->text(), m_nameAtOpening);
    if (!problem.isEmpty()) {
        Dialogs::error(this, problem);
        Edit_Name->setFocus();
        return false;
    }
    QString why;
    const qint64 id = Collections::Save(m_mdb, m_kind, m_new, m_id, Edit_Name->text(),
                                        m_nameAtOpening, Memo->toPlainText(), m_rows.Rows(), &why);
    if (id == 0) {
        Dialogs::error(this, tr("The %1 could not be saved.\n").arg(m_kind.noun) + why);
        return false;
    }
    m_id = id;
    m_new = false;
    Set_Altered(false);
    setWindowTitle(m_texts.caption);
    m_nameAtOpening = Edit_Name->text().trimmed();
    if (auto* list = Screens().existing<Tfrm_collection_list>(m_texts.listName))
        list->Refresh_List(Edit_Name->text());
    emit m_mdb.dataChanged();
    return true;
}

/*
 * Builds the frame of a list window and keeps its entries current. Derived windows add their
 * commands and fill the list through fillEntries; replaceSortedEntry then changes single entries
 * and relies on the order lessIgnoringCase defines. A change elsewhere refills a visible list at
 * once, while a hidden one is marked with m_stale and refilled by showEvent. Both ways go through
 * refillKeepingPlace, which puts the selection and scroll position back.
 */
#include "ui/list_window.h"

#include "data/folded_keys.h"

#include "data/sql_database.h"
#include "data/tmdb.h"
#include "ui/grid_setup.h"
#include "ui/menu_actions.h"
#include "ui/model_export.h"
#include "ui/palette.h"

#include <QContextMenuEvent>
#include <QListWidget>
#include <QMenuBar>
#include <QScrollBar>
#include <QStatusBar>
#include <QVBoxLayout>
#include <utility>

void showCountIn(QStatusBar* statusBar, int count, const QString& one, const QString& many) {
    // Zero takes the plural: " 0 items", " 1 item", " 2 items".
    statusBar->showMessage(QStringLiteral(" %1 %2").arg(count).arg(count == 1 ? one : many));
}

ListWindow::ListWindow(TMDB& mdb, const QString& objectName, const QString& caption,
                         QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      m_mdb(mdb) {
    setObjectName(objectName);
    setWindowTitle(caption);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_menuBar = new QMenuBar(this);
    layout->setMenuBar(m_menuBar);

    ListBox = new QListWidget(this);
    ListBox->setObjectName(QStringLiteral("ListBox"));
    Palette::setBackground(ListBox, Palette::kCream);
    ListBox->setDragEnabled(true);
    ListBox->setDragDropMode(QAbstractItemView::DragOnly);
    // One line each: the view need not lay out every entry to size it.
    ListBox->setUniformItemSizes(true);
    layout->addWidget(ListBox);

    StatusBar = addStatusBar(this, layout);

    Popup_Menu = new QMenu(this);
    Popup_Menu->setObjectName(QStringLiteral("Popup_Menu"));
}

QMenu* ListWindow::addMenu(const QString& title, const QString& objectName) {
    return addNamedMenu(m_menuBar, objectName, title);
}

QAction* ListWindow::addAction(QMenu* menu, const QString& objectName, const QString& text,
                                std::function<void()> handler) {
    return addMenuAction(menu, objectName, text, this,
                         [handler = std::move(handler)] { handler(); });
}

QAction* ListWindow::addItemCommand(QMenu* menu, const QString& name, const QString& text,
                                     std::function<void()> handler) {
    // The first call copies the handler and the second moves it; in the other order the pop-up
    // command would get an emptied function.
    addAction(Popup_Menu, QStringLiteral("Popup_") + name, text, handler);
    return addAction(menu, QStringLiteral("Menu_") + name, text, std::move(handler));
}

QMenu* ListWindow::addExportMenu() {
    return addListExportMenu(m_menuBar, ListBox, m_mdb.Cust_Settings);
}

void ListWindow::addCloseCommand(const QString& objectName) {
    addMenuAction(m_menuBar, objectName, tr("Close"), this, &QWidget::close);
}

void ListWindow::showCount() {
    StatusBar->showMessage(tr(" %1 items").arg(ListBox->count()));
}

QStringList ListWindow::entries() const {
    QStringList entries;
    for (int i = 0; i < ListBox->count(); ++i)
        entries << ListBox->item(i)->text();
    return entries;
}

QString ListWindow::selected() const {
    const QListWidgetItem* item = ListBox->currentItem();
    return item ? item->text() : QString();
}

// When no entry matches, the current item stays as it was; among equal entries the first is taken.
void ListWindow::select(const QString& text) {
    const auto found = ListBox->findItems(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (!found.isEmpty())
        ListBox->setCurrentItem(found.first());
}

void ListWindow::contextMenuEvent(QContextMenuEvent* event) {
    Popup_Menu->popup(event->globalPos());
}

namespace {
// The first row whose entry does not sort before text.
int lowerBound(const QListWidget* list, const QString& text) {
    // The answer lies between low and high throughout. For "Corn" in Apple, Corn, Milk: middle 1
    // is not before it, so high is 1; middle 0 is, so low is 1, the row returned. Text after the
    // last entry gives count().
    int low = 0;
    int high = list->count();
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (lessIgnoringCase(list->item(middle)->text(), text))
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

int rowOf(const QListWidget* list, const QString& text) {
    const int at = lowerBound(list, text);
    // The bound is tested first because at may equal count(), where there is no item to read.
    return at < list->count() && list->item(at)->text() == text ? at : -1;
}
} // namespace

void ListWindow::replaceSortedEntry(const QString& oldEntry, const QString& newEntry) {
    // Read before the list changes, since taking out or inserting a row can shift the current one.
    const int position = ListBox->currentRow();
    if (!oldEntry.isEmpty() && oldEntry != newEntry) {
        const int old = rowOf(ListBox, oldEntry);
        // takeItem hands the item over to the caller, so it is deleted here.
        if (old >= 0)
            delete ListBox->takeItem(old);
    }
    if (rowOf(ListBox, newEntry) < 0)
        ListBox->insertItem(lowerBound(ListBox, newEntry), newEntry);
    // What is kept is the row number, not the entry. With no current row, -1 becomes 0; a row past
    // the end becomes the last one.
    ListBox->setCurrentRow(qMin(qMax(position, 0), ListBox->count() - 1));
}

bool ListWindow::fillEntries(const SqlDatabase& db, const std::function<QStringList()>& read) {
    // The watch must exist before read runs, so that it sees the failures of its statements.
    // Whatever read returned is dropped if one failed, so a partial list is not shown as complete.
    const SqlFailureWatch watch(db);
    const QStringList entries = read();
    ListBox->clear();
    if (watch.failed()) {
        StatusBar->showMessage(watch.readFailureText());
        return false;
    }
    ListBox->addItems(entries);
    return true;
}

// Call it once per window: a second call would replace the refill but add another connection, so
// one change would refill the list twice.
void ListWindow::followChangesElsewhere(std::function<void()> refill) {
    m_refill = std::move(refill);
    connect(&m_mdb, &TMDB::changedElsewhere, this, [this] {
        if (isVisible())
            refillKeepingPlace();
        else
            m_stale = true;
    });
}

void ListWindow::showEvent(QShowEvent* event) {
    // The flag is cleared as it is tested, so a later show does not read again unless something
    // has changed since.
    if (std::exchange(m_stale, false) && m_refill)
        refillKeepingPlace();
    QWidget::showEvent(event);
}

void ListWindow::refillKeepingPlace() {
    // Entry, row and scroll position are taken before the refill, which may clear the list and
    // lose them.
    const QString current = selected();
    const int row = ListBox->currentRow();
    const int scrolled = ListBox->verticalScrollBar()->value();
    m_refill();
    // The same entry where it still is, else the row it stood on.
    const QList<QListWidgetItem*> same = ListBox->findItems(current, Qt::MatchExactly);
    // If row 7 was current and its entry is gone from a list now 5 long, row 4 is selected. With
    // nothing selected before, nothing is selected here.
    if (!current.isEmpty() && !same.isEmpty())
        ListBox->setCurrentItem(same.first());
    else if (row >= 0 && ListBox->count() > 0)
        ListBox->setCurrentRow(qMin(row, ListBox->count() - 1));
    // Comes last because making an item current can scroll the list to it.
    ListBox->verticalScrollBar()->setValue(scrolled);
}

#pragma once

#include <QWidget>
#include <functional>

class QListWidget;
class QMenu;
class QMenuBar;
class QStatusBar;
class SqlDatabase;
class TMDB;

// " 1 item" / " 3 items" (or any other noun) in a status bar.
void showCountIn(QStatusBar* statusBar, int count, const QString& one = QStringLiteral("item"),
                const QString& many = QStringLiteral("items"));

// The frame every list window shares: a menu bar, a cream list that drags
// its items to other windows, a status bar with the item count, item
// commands mirrored in a pop-up menu, an Export menu and Close.
class ListWindow : public QWidget {
    Q_OBJECT
public:
    ListWindow(TMDB& mdb, const QString& objectName, const QString& caption, QWidget* parent);

    QListWidget* ListBox;
    QStatusBar* StatusBar;
    QMenu* Popup_Menu;

    QStringList entries() const;      // the items as shown
    QString selected() const;         // empty when nothing is selected
    void select(const QString& text); // exact text, letter case included

protected:
    TMDB& m_mdb;

    QMenuBar* menuBar() const { return m_menuBar; }
    QMenu* addMenu(const QString& title, const QString& objectName = QString());
    // A command in the menu (named "Menu_" + name) and in the pop-up ("Popup_" + name).
    QAction* addItemCommand(QMenu* menu, const QString& name, const QString& text,
                            std::function<void()> handler);
    QAction* addAction(QMenu* menu, const QString& objectName, const QString& text,
                       std::function<void()> handler);
    // Export > Excel / CSV File, with the window's caption as title.
    QMenu* addExportMenu();
    void addCloseCommand(const QString& objectName = QStringLiteral("Menu_Exit"));
    void showCount(); // the list's count in the plural ("The fill always counts in the plural")
    // Empties the list and adds what read answers; when a statement on db
    // failed meanwhile, the list stays empty, the status line says why and
    // the answer is false (no count is to be shown then).
    bool fillEntries(const SqlDatabase& db, const std::function<QStringList()>& read);
    // One entry of a list kept in the sorted lists' order renamed, added
    // (old empty) or left where it is, found by binary search: a save does
    // not read every name again. The current row stays at its place.
    void replaceSortedEntry(const QString& oldEntry, const QString& newEntry);

    // What another station saves or deletes shows in the list: refill reads
    // its entries again (and its count), while the user's selection, find
    // text and scroll position stay. A hidden list reads again when shown.
    void followChangesElsewhere(std::function<void()> refill);

    void contextMenuEvent(QContextMenuEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void refillKeepingPlace();

    QMenuBar* m_menuBar;
    std::function<void()> m_refill;
    bool m_stale = false; // changed elsewhere while hidden
};

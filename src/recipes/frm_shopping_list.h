#pragma once

#include "recipes/shopping_list.h"

#include <QWidget>

class FigureCellDelegate;
class QLineEdit;
class QStatusBar;
class QTableWidget;
class TMDB;

// The shopping list of a recipe, meal or group: what to buy for the
// batches entered, per pantry item with its cost and the total; printed,
// exported and copied as text.
class ShoppingListWindow : public QWidget {
    Q_OBJECT
public:
    ShoppingListWindow(TMDB& mdb, QWidget* parent = nullptr);

    // Shows the list of that recipe (meal, group) for one batch; false, after
    // telling the user, when it no longer exists or cannot be read.
    bool openList(ShoppingLists::Source source, qint64 id);
    // The same for windows that reach this one through the screen registry.
    Q_INVOKABLE bool openListOf(int source, qlonglong id) {
        return openList(ShoppingLists::Source(source), id);
    }
    // Takes the batches field's text: refills for a valid count, refuses
    // another with a message; then the field shows the count the list is
    // for again, with the focus on it.
    bool applyBatches();
    void printList();
    void copyAsText();

    const ShoppingList& list() const { return m_list; }

    QLineEdit* editBatches;
    QTableWidget* SGrid;
    QStatusBar* StatusBar;

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool fill(int batches);
    void showList();

    TMDB& m_mdb;
    FigureCellDelegate* m_cells;
    ShoppingLists::Source m_source = ShoppingLists::Source::Recipe;
    qint64 m_id = -1;
    ShoppingList m_list;
    bool m_shownBefore = false;
    bool m_checking = false; // a refusal's box takes the focus: no second check then
};


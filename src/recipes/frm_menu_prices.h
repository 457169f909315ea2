#pragma once

#include "recipes/menu_prices.h"

#include <QHash>
#include <QWidget>
#include <optional>

class QStatusBar;
class QTableWidget;
class TMDB;

// Every recipe's cost per serving against its menu price: the food cost and
// the margin, sortable by any column, exportable; a price is entered on the
// keypad (double click, or Item > Edit Price), cleared by Item > Clear
// Price, and written by Save.
class MenuPricesWindow : public QWidget {
    Q_OBJECT
public:
    MenuPricesWindow(TMDB& mdb, QWidget* parent = nullptr);

    // Reads every recipe afresh and shows them; false, after telling the
    // user, when the file could not be read.
    bool fill();
    // The keypad on the current row's price.
    void editPrice();
    // The current row's price, none to clear it; written by Save.
    void setCurrentPrice(std::optional<double> price);
    // Writes the changed prices in one transaction.
    bool save();
    bool changed() const { return !m_changed.isEmpty(); }

    QTableWidget* SGrid;
    QStatusBar* StatusBar;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void showRow(int row, const MenuPrices::Row& prices);
    void showStatus();

    TMDB& m_mdb;
    QList<MenuPrices::Row> m_rows;         // by id, whatever the grid's order
    QHash<qint64, MenuPrices::Change> m_changed;
    bool m_shownBefore = false;
};

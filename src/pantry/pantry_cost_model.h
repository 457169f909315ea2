#pragma once

#include "pantry/pantry_costs.h"

#include <QAbstractTableModel>
#include <QSet>

// The pantry cost grid: a heading row, then one row per item (name, cost,
// measure, last update, hidden key), and which rows the user changed.
class PantryCostModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Ingredient, Cost, Measure, LastUpdate, PantryId, ColumnCount };

    explicit PantryCostModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

    void load(QList<PantryCosts::Row> rows);
    int itemCount() const { return int(m_rows.size()); }
    QString costText(int gridRow) const;
    // A new cost for the item on that grid row (1 is the first item),
    // stamped with the date.
    void setCost(int gridRow, const QString& costText, const QDate& date);
    QList<PantryCosts::Row> changedRows() const;
    // The grid row of the item with that key; -1 when none has it.
    int gridRowOf(const QVariant& pantryId) const;
    // After their save: each changed row is stored one version on.
    void clearChanged() {
        for (int at : std::as_const(m_changed))
            ++m_rows[at].version;
        m_changed.clear();
    }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    QList<PantryCosts::Row> m_rows;
    QSet<int> m_changed; // indexes into m_rows
};

#pragma once

#include "pantry/pantry_costs.h"

#include <QAbstractTableModel>
#include <QSet>

// The pantry cost grid: a heading row, then one row per item (name, cost,
// measure, last update, hidden key), and which rows the user changed.
class Pantry_Cost_Model : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Ingredient, Cost, Measure, Last_Update, Pantry_Id, Column_Count };

    explicit Pantry_Cost_Model(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

    void Load(QList<Pantry_Costs::Row> rows);
    int Item_Count() const { return int(m_rows.size()); }
    QString Cost_Text(int gridRow) const;
    // A new cost for the item on that grid row (1 is the first item),
    // stamped with the date.
    void Set_Cost(int gridRow, const QString& costText, const QDate& date);
    QList<Pantry_Costs::Row> Changed_Rows() const;
    void Clear_Changed() { m_changed.clear(); }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    QList<Pantry_Costs::Row> m_rows;
    QSet<int> m_changed; // indexes into m_rows
};

/*
 * Serves the cost rows to a table view and remembers which of them were edited, so that a save can
 * write just those. Grid row 0 holds the headings, so grid row n is m_rows[n - 1] throughout.
 * Change marks last until the next Load or Clear_Changed.
 */
#include "pantry/pantry_cost_model.h"

#include "pantry/pantry_item.h"

void Pantry_Cost_Model::Load(QList<Pantry_Costs::Row> rows) {
    beginResetModel();
    m_rows = std::move(rows);
    // The marks are indexes into the old rows and would point at the wrong items after a reload.
    m_changed.clear();
    endResetModel();
}

QString Pantry_Cost_Model::Cost_Text(int gridRow) const {
    return gridRow >= 1 && gridRow <= m_rows.size() ? m_rows.at(gridRow - 1).costText : QString();
}

void Pantry_Cost_Model::Set_Cost(int gridRow, const QString& costText, const QDate& date) {
    if (gridRow < 1 || gridRow > m_rows.size())
        return;
    Pantry_Costs::Row& row = m_rows[gridRow - 1];
    row.costText = costText;
    row.lastTouched = date;
    // A set keeps one mark per row however often it is edited; the row itself holds the latest
    // text.
    m_changed.insert(gridRow - 1);
    emit dataChanged(index(gridRow, Cost), index(gridRow, Last_Update));
}

QList<Pantry_Costs::Row> Pantry_Cost_Model::Changed_Rows() const {
    // A QSet has no fixed order, so the indexes are sorted: edits on grid rows 5 and then 2 come
    // out as indexes 1, 4.
    QList<int> order(m_changed.cbegin(), m_changed.cend());
    std::sort(order.begin(), order.end());
    QList<Pantry_Costs::Row> changed;
    for (int at : order)
        changed << m_rows.at(at);
    return changed;
}

int Pantry_Cost_Model::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_rows.size()) + 1;
}

int Pantry_Cost_Model::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : Column_Count;
}

QVariant Pantry_Cost_Model::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid())
        return QVariant();
    // The heading row must be answered before the lookup below, which would otherwise ask for
    // index -1.
    if (index.row() == 0) {
        static const char* const headings[Column_Count] = {"Ingredient", "Cost", "Measure",
                                                           "Last Update", "PANTRY_ID"};
        return QString::fromLatin1(headings[index.column()]);
    }
    const Pantry_Costs::Row& row = m_rows.at(index.row() - 1);
    switch (index.column()) {
    case Ingredient:
        return row.name;
    case Cost:
        return row.costText;
    case Measure:
        return row.meas;
    case Last_Update:
        return Pantry::Date_Text(row.lastTouched);
    case Pantry_Id:
        return QString::number(row.id);
    default:
        return QVariant();
    }
}

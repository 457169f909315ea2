/*
 * Serves the pantry costs as a Qt table whose row 0 carries the headings, so grid row n shows
 * m_rows[n - 1]. load() replaces the list, setCost() edits one row and notes its list index in
 * m_changed, and changedRows() hands out the noted rows for a save, after which clearChanged()
 * empties the notes.
 */
#include "pantry/pantry_cost_model.h"

#include "pantry/pantry_item.h"

void PantryCostModel::load(QList<PantryCosts::Row> rows) {
    beginResetModel();
    m_rows = std::move(rows);
    // The notes are indexes into the old list; kept past a load, they would mark unrelated new
    // rows as changed.
    m_changed.clear();
    endResetModel();
}

QString PantryCostModel::costText(int gridRow) const {
    return gridRow >= 1 && gridRow <= m_rows.size() ? m_rows.at(gridRow - 1).costText : QString();
}

void PantryCostModel::setCost(int gridRow, const QString& costText, const QDate& date) {
    // Grid row 0 is the heading and has no item behind it, so valid rows run from 1 to
    // m_rows.size().
    if (gridRow < 1 || gridRow > m_rows.size())
        return;
    PantryCosts::Row& row = m_rows[gridRow - 1];
    row.costText = costText;
    row.lastTouched = date;
    m_changed.insert(gridRow - 1);
    emit dataChanged(index(gridRow, Cost), index(gridRow, LastUpdate));
}

QList<PantryCosts::Row> PantryCostModel::changedRows() const {
    // A QSet has no fixed order, so the indexes are sorted to give the rows in list order.
    QList<int> order(m_changed.cbegin(), m_changed.cend());
    std::sort(order.begin(), order.end());
    QList<PantryCosts::Row> changed;
    for (int at : order)
        changed << m_rows.at(at);
    return changed;
}

int PantryCostModel::rowCount(const QModelIndex& parent) const {
    // The heading row is counted too: an empty list still shows one row.
    return parent.isValid() ? 0 : int(m_rows.size()) + 1;
}

int PantryCostModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant PantryCostModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid())
        return QVariant();
    if (index.row() == 0) {
        static const char* const kHeadings[ColumnCount] = {"Ingredient", "Cost", "Measure",
                                                           "Last Update", "PANTRY_ID"};
        return QString::fromLatin1(kHeadings[index.column()]);
    }
    const PantryCosts::Row& row = m_rows.at(index.row() - 1);
    switch (index.column()) {
    case Ingredient:
        return row.name;
    case Cost:
        return row.costText;
    case Measure:
        return row.meas;
    case LastUpdate:
        return Pantry::dateText(row.lastTouched);
    case PantryId:
        return QString::number(row.id);
    default:
        return QVariant();
    }
}

int PantryCostModel::gridRowOf(const QVariant& pantryId) const {
    // An invalid variant would convert to 0 below and be searched for as a key.
    if (!pantryId.isValid())
        return -1;
    const qint64 wanted = pantryId.toLongLong();
    for (int i = 0; i < m_rows.size(); ++i)
        if (m_rows.at(i).id == wanted)
            return i + 1; // below the heading row
    return -1;
}

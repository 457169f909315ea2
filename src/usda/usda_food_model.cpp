/*
 * Keeps row id and description pairs in memory as a flat, one-column table. reload() replaces them
 * all, so a row number holds only until the next reload, while a row id can be looked up again.
 */
#include "usda/usda_food_model.h"

#include "data/db_table.h"

void Usda_Food_Model::reload(DbTable& desc) {
    beginResetModel();
    m_rows = desc.rowsInOrder(QStringLiteral("Long_Desc"));
    endResetModel();
}

// Gives 0 for a row outside the list, such as -1.
qint64 Usda_Food_Model::rowIdAt(int row) const {
    return row >= 0 && row < m_rows.size() ? m_rows.at(row).first : 0;
}

// Scans from the top; -1 means the current filter hides the food.
int Usda_Food_Model::rowOf(qint64 rowId) const {
    for (int row = 0; row < m_rows.size(); ++row)
        if (m_rows.at(row).first == rowId)
            return row;
    return -1;
}

int Usda_Food_Model::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_rows.size());
}

int Usda_Food_Model::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 1;
}

QVariant Usda_Food_Model::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= m_rows.size())
        return QVariant();
    return m_rows.at(index.row()).second;
}

QVariant Usda_Food_Model::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role == Qt::DisplayRole && orientation == Qt::Horizontal && section == 0)
        return QStringLiteral("Long_Desc");
    return QAbstractTableModel::headerData(section, orientation, role);
}

#include "usda/usda_food_model.h"

#include "data/db_table.h"

void UsdaFoodModel::reload(DbTable& desc) {
    beginResetModel();
    m_rows = desc.rowsInOrder(QStringLiteral("Long_Desc"));
    endResetModel();
}

qint64 UsdaFoodModel::rowIdAt(int row) const {
    return row >= 0 && row < m_rows.size() ? m_rows.at(row).first : 0;
}

int UsdaFoodModel::rowOf(qint64 rowId) const {
    for (int row = 0; row < m_rows.size(); ++row)
        if (m_rows.at(row).first == rowId)
            return row;
    return -1;
}

int UsdaFoodModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_rows.size());
}

int UsdaFoodModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 1;
}

QVariant UsdaFoodModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= m_rows.size())
        return QVariant();
    return m_rows.at(index.row()).second;
}

QVariant UsdaFoodModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role == Qt::DisplayRole && orientation == Qt::Horizontal && section == 0)
        return QStringLiteral("Long_Desc");
    return QAbstractTableModel::headerData(section, orientation, role);
}

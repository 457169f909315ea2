#pragma once

#include <QAbstractTableModel>
#include <QVector>

class DbTable;

// The foods T_DESC shows under its filter, one column of descriptions,
// read in one query each time the search changes.
class UsdaFoodModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit UsdaFoodModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

    void reload(DbTable& desc);
    qint64 rowIdAt(int row) const;
    int rowOf(qint64 rowId) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    QVector<QPair<qint64, QString>> m_rows;
};

#pragma once

#include "usda/usda_food_index.h"

#include <QAbstractTableModel>
#include <QHash>

class DbTable;

// The foods T_DESC shows under its filter, one column of descriptions. It
// holds the index of every food once and reads only the descriptions it
// shows, so 450,000 foods cost no more to show than 7,000.
class UsdaFoodModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit UsdaFoodModel(DbTable& desc, QObject* parent = nullptr);

    // Every food. Only the first foods of the index are read here; the rows
    // past them are read when first shown. Until the index is read whole
    // the table's largest rowid stands in for the count (the importer
    // writes the table in one go, so its rowids run from 1 to the count):
    // counting 450,000 foods reads every page of a key index, some 30 ms
    // before the list could paint. The row count is put right, should it
    // differ, once the index is complete.
    void showAll();
    // The rest of the index is read from now on, a piece at each turn of
    // the event loop (the window asks for it after its first paint).
    void readRestLater();
    // The foods of a search; the view's positions are the index's.
    void show(const UsdaFoodView& view);
    UsdaFoodIndex& foodIndex() { return m_index; }

    qint64 rowIdAt(int row) const;
    int rowOf(qint64 rowId) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

signals:
    // The index read a piece and stopped short: why, for the status line.
    void readFailed(const QString& reason);

private:
    bool readThrough(int position) const;
    void readPiece();
    void settleSize();

    DbTable& m_desc;
    mutable UsdaFoodIndex m_index;
    UsdaFoodView m_view;
    bool m_pieceQueued = false;
    bool m_sizeEstimated = false; // the rows of showAll counted before the index was whole
    mutable QHash<qint64, QString> m_texts; // descriptions of rows shown lately
};

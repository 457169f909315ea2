#include "usda/usda_food_model.h"

#include "data/db_names.h"
#include "data/db_table.h"

#include <QTimer>

namespace {
// A piece of the index read at one turn of the event loop: a few
// milliseconds, so typing and scrolling stay smooth while it is read.
constexpr int kPieceRows = 8192;
// Descriptions kept for repaints; a screenful is a few dozen.
constexpr int kKeptTexts = 4096;
} // namespace

UsdaFoodModel::UsdaFoodModel(DbTable& desc, QObject* parent)
    : QAbstractTableModel(parent), m_desc(desc), m_index(desc) {}

void UsdaFoodModel::showAll(int count) {
    beginResetModel();
    m_view = UsdaFoodView::range(0, count);
    m_texts.clear();
    endResetModel();
    readPieceLater();
}

void UsdaFoodModel::show(const UsdaFoodView& view) {
    beginResetModel();
    m_view = view;
    m_texts.clear();
    endResetModel();
}

void UsdaFoodModel::readPieceLater() {
    if (m_pieceQueued || m_index.complete())
        return;
    m_pieceQueued = true;
    QTimer::singleShot(0, this, &UsdaFoodModel::readPiece);
}

void UsdaFoodModel::readPiece() {
    m_pieceQueued = false;
    if (m_index.complete())
        return;
    if (!m_index.readMore(kPieceRows)) {
        readPieceLater();
        return;
    }
    if (!m_index.readError().isEmpty())
        emit readFailed(m_index.readError());
}

bool UsdaFoodModel::readThrough(int position) const {
    while (m_index.size() <= position && !m_index.complete())
        m_index.readMore(kPieceRows);
    return position < m_index.size();
}

qint64 UsdaFoodModel::rowIdAt(int row) const {
    if (row < 0 || row >= m_view.size())
        return 0;
    const int position = m_view.positionAt(row);
    return readThrough(position) ? m_index.rowIdAt(position) : 0;
}

int UsdaFoodModel::rowOf(qint64 rowId) const {
    const int position = m_index.positionOf(rowId);
    return position < 0 ? -1 : m_view.rowOf(position);
}

int UsdaFoodModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_view.size();
}

int UsdaFoodModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 1;
}

QVariant UsdaFoodModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid())
        return QVariant();
    const qint64 rowId = rowIdAt(index.row());
    if (rowId == 0)
        return QVariant();
    auto kept = m_texts.constFind(rowId);
    if (kept != m_texts.cend())
        return *kept;
    if (m_texts.size() >= kKeptTexts)
        m_texts.clear();
    const QString text = m_desc.valueAt(rowId, DbNames::kLongDesc).toString();
    m_texts.insert(rowId, text);
    return text;
}

QVariant UsdaFoodModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role == Qt::DisplayRole && orientation == Qt::Horizontal && section == 0)
        return DbNames::kLongDesc;
    return QAbstractTableModel::headerData(section, orientation, role);
}

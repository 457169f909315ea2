#include "usda/usda_food_model.h"

#include "data/db_names.h"
#include "data/db_table.h"

#include <QTimer>

namespace {
// A piece of the index read at one turn of the event loop: a few
// milliseconds, so typing and scrolling stay smooth while it is read.
constexpr int kPieceRows = 8192;
// Read before the first paint: more than a screenful of the tallest window.
constexpr int kFirstRows = 256;
// Descriptions kept for repaints; a screenful is a few dozen.
constexpr int kKeptTexts = 4096;
} // namespace

UsdaFoodModel::UsdaFoodModel(DbTable& desc, QObject* parent)
    : QAbstractTableModel(parent), m_desc(desc), m_index(desc) {}

void UsdaFoodModel::showAll() {
    m_index.readMore(kFirstRows);
    const int count = m_index.complete()
                          ? m_index.size()
                          : int(qMax<qint64>(m_desc.largestRowId(), m_index.size()));
    beginResetModel();
    m_view = UsdaFoodView::range(0, count);
    m_sizeEstimated = !m_index.complete();
    m_texts.clear();
    endResetModel();
}

void UsdaFoodModel::show(const UsdaFoodView& view) {
    beginResetModel();
    m_view = view;
    m_sizeEstimated = false;
    m_texts.clear();
    endResetModel();
}

void UsdaFoodModel::readRestLater() {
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
        readRestLater();
        return;
    }
    settleSize();
    if (!m_index.readError().isEmpty())
        emit readFailed(m_index.readError());
}

// The count that stood in for the index's is replaced by it: rows go or
// come at the end, so the cursor and the scroll position stay.
void UsdaFoodModel::settleSize() {
    if (!m_sizeEstimated || !m_index.complete())
        return;
    m_sizeEstimated = false;
    const int foods = m_index.size();
    const int shown = m_view.size();
    if (foods < shown) {
        beginRemoveRows(QModelIndex(), foods, shown - 1);
        m_view = UsdaFoodView::range(0, foods);
        endRemoveRows();
    } else if (foods > shown) {
        beginInsertRows(QModelIndex(), shown, foods - 1);
        m_view = UsdaFoodView::range(0, foods);
        endInsertRows();
    }
}

bool UsdaFoodModel::readThrough(int position) const {
    const bool wasComplete = m_index.complete();
    while (m_index.size() <= position && !m_index.complete())
        m_index.readMore(kPieceRows);
    // Rows change only between paints, not while one is being read.
    if (!wasComplete && m_index.complete())
        QMetaObject::invokeMethod(const_cast<UsdaFoodModel*>(this), &UsdaFoodModel::settleSize,
                                  Qt::QueuedConnection);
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
    // The column's title says what it holds, not the name it is stored under.
    if (role == Qt::DisplayRole && orientation == Qt::Horizontal && section == 0)
        return tr("Description");
    return QAbstractTableModel::headerData(section, orientation, role);
}

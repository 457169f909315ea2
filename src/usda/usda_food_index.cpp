#include "usda/usda_food_index.h"

#include "data/db_names.h"
#include "data/db_table.h"
#include "data/folded_keys.h"
#include "data/sql_database.h"

#include <algorithm>
#include <cstring>
#include <string.h> // memmem

int UsdaFoodView::rowOf(int position) const {
    if (!m_listed)
        return position >= m_first && position < m_first + m_count ? position - m_first : -1;
    const auto at = std::lower_bound(m_positions.cbegin(), m_positions.cend(), position);
    return at != m_positions.cend() && *at == position ? int(at - m_positions.cbegin()) : -1;
}

UsdaFoodIndex::UsdaFoodIndex(DbTable& desc) : m_desc(desc) {}

UsdaFoodIndex::~UsdaFoodIndex() = default;

bool UsdaFoodIndex::readMore(int rows) {
    if (m_complete)
        return true;
    if (!m_scan) {
        m_scan = std::make_unique<SqlQuery>(m_desc.scanInOrder(DbNames::kLongDescKey));
        m_readError = m_scan->error();
    }
    for (int read = 0; rows < 0 || read < rows; ++read) {
        if (!m_scan->next()) {
            m_readError = m_scan->error();
            m_complete = true;
            m_scan.reset(); // ends the read; the file is not held open for it
            return true;
        }
        m_rowIds.append(m_scan->value(0).toLongLong());
        m_starts.append(m_folded.size());
        const QByteArrayView folded = m_scan->utf8(1);
        m_folded.append(folded.data(), folded.size());
        m_folded.append('\0');
    }
    return false;
}

int UsdaFoodIndex::length(int position) const {
    const qint64 end = position + 1 < m_starts.size() ? m_starts.at(position + 1) : m_folded.size();
    return int(end - m_starts.at(position) - 1);
}

QByteArray UsdaFoodIndex::foldedAt(int position) const {
    return QByteArray(start(position), length(position));
}

int UsdaFoodIndex::positionOf(qint64 rowId) const {
    return int(m_rowIds.indexOf(rowId));
}

// Table order is the folded bytes' order, so the foods that begin with a
// prefix are one run of it.
UsdaFoodView UsdaFoodIndex::prefixRange(const QByteArray& prefix) const {
    const auto lessThanPrefix = [this, &prefix](qint64 at, int) {
        const char* text = m_folded.constData() + at;
        return std::strncmp(text, prefix.constData(), size_t(prefix.size())) < 0;
    };
    const auto beginsLater = [this, &prefix](int, qint64 at) {
        const char* text = m_folded.constData() + at;
        return std::strncmp(text, prefix.constData(), size_t(prefix.size())) > 0;
    };
    const auto first = std::lower_bound(m_starts.cbegin(), m_starts.cend(), 0, lessThanPrefix);
    const auto last = std::upper_bound(first, m_starts.cend(), 0, beginsLater);
    return UsdaFoodView::range(int(first - m_starts.cbegin()), int(last - first));
}

namespace {

// Each piece found after the one before it, from text on.
bool holdsInOrder(const char* text, const char* end, const QList<QByteArray>& pieces,
                  int firstPiece) {
    for (int i = firstPiece; i < pieces.size(); ++i) {
        const QByteArray& piece = pieces.at(i);
        const void* found = memmem(text, size_t(end - text), piece.constData(), size_t(piece.size()));
        if (!found)
            return false;
        text = static_cast<const char*>(found) + piece.size();
    }
    return true;
}

} // namespace

UsdaFoodView UsdaFoodIndex::match(const QString& text) {
    readAll();
    QByteArray folded = foldKey(text).toUtf8();
    folded.replace('\0', QByteArray()); // a NUL ends a description here, so none is typed
    QList<QByteArray> pieces = folded.split('*');
    const QByteArray anchored = pieces.takeFirst();
    pieces.removeAll(QByteArray());
    const UsdaFoodView begins = prefixRange(anchored);
    if (pieces.isEmpty())
        return begins;
    QVector<int> positions;
    if (!anchored.isEmpty()) {
        for (int row = 0; row < begins.size(); ++row) {
            const int position = begins.positionAt(row);
            const char* from = start(position) + anchored.size();
            if (holdsInOrder(from, start(position) + length(position), pieces, 0))
                positions.append(position);
        }
        return UsdaFoodView::listed(std::move(positions));
    }
    // Anywhere: the first piece is looked for through all descriptions at
    // once, the rest only in the descriptions where it was found.
    const char* all = m_folded.constData();
    const char* end = all + m_folded.size();
    const QByteArray& first = pieces.first();
    const char* from = all;
    while (from < end) {
        const void* found = memmem(from, size_t(end - from), first.constData(), size_t(first.size()));
        if (!found)
            break;
        const qint64 offset = static_cast<const char*>(found) - all;
        const int position = int(std::upper_bound(m_starts.cbegin(), m_starts.cend(), offset) -
                                 m_starts.cbegin()) - 1;
        const char* descEnd = start(position) + length(position);
        if (holdsInOrder(static_cast<const char*>(found) + first.size(), descEnd, pieces, 1))
            positions.append(position);
        from = descEnd + 1;
    }
    return UsdaFoodView::listed(std::move(positions));
}

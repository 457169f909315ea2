/*
 * Unpacks the drag data of Qt's item views into the display text of each dragged item. Row and
 * column are read only to bring the stream to the roles that follow them.
 */
#include "ui/drag_texts.h"

#include <QDataStream>
#include <QIODevice>
#include <QMap>
#include <QMimeData>
#include <QVariant>

QStringList draggedTexts(const QMimeData* data) {
    static const QString format = QStringLiteral("application/x-qabstractitemmodeldatalist");
    QStringList texts;
    if (!data || !data->hasFormat(format))
        return texts;
    QByteArray encoded = data->data(format);
    QDataStream stream(&encoded, QIODevice::ReadOnly);
    while (!stream.atEnd()) {
        int row = 0;
        int column = 0;
        QMap<int, QVariant> roles;
        stream >> row >> column >> roles;
        // A cut-off entry ends the reading, and the texts before it are kept.
        if (stream.status() != QDataStream::Ok)
            break;
        texts << roles.value(Qt::DisplayRole).toString();
    }
    return texts;
}

#pragma once

#include "connection/Message.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

// The pieces that forEachPiece visits, as a list: what the tests and fuzz targets compare against.
inline QList<QByteArray> splitPieces(QByteArrayView text, QByteArrayView separator)
{
    QList<QByteArray> pieces;
    forEachPiece(text, separator, [&pieces](QByteArrayView piece) {
        pieces.append(piece.toByteArray());
        return true;
    });
    return pieces;
}

/*
 * Presents a catalogue table to Qt's views. setRows decodes a shortened text for every cell in
 * advance, so data only looks up a finished string whenever a view asks. field returns the
 * complete original bytes instead. rows_ and shown_ share their row numbers and therefore have to
 * be replaced together, inside one model reset.
 */
#include "servers/CatalogueModel.h"

#include "connection/Gbk.h"

namespace {
bool isLineBreak(char byte)
{
    return byte == '\r' || byte == '\n';
}

// The field's first shownCharacters characters, line breaks left out, as GBK bytes: a byte of
// 0x80 or above starts a two-byte character.
QByteArray shownBytes(QByteArrayView field)
{
    QByteArray shown;
    int characters = 0;
    for (qsizetype i = 0; i < field.size() && characters < CatalogueModel::shownCharacters;) {
        // A high byte at the very end has no partner and counts as one byte, which keeps the slice
        // within the field.
        const bool twoBytes = static_cast<unsigned char>(field[i]) >= 0x80 && i + 1 < field.size();
        const qsizetype length = twoBytes ? 2 : 1;
        // Line breaks don't use up the character limit: "a", CR, LF, "b" counts as two characters.
        if (!isLineBreak(field[i])) {
            shown += field.sliced(i, length);
            ++characters;
        }
        i += length;
    }
    return shown;
}

QString shownText(GbkCodec &codec, QByteArrayView field)
{
    QString text = codec.decode(shownBytes(field));
    // A high byte followed by a line break was copied as a pair above, so breaks are removed again
    // after decoding. The final cut counts UTF-16 units.
    text.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    text.truncate(CatalogueModel::shownCharacters);
    return text;
}
} // namespace

void CatalogueModel::setRows(CatalogueTable rows)
{
    // Views must drop their indexes before the rows change, and may read again only once shown_ is
    // complete.
    beginResetModel();
    rows_ = std::move(rows);
    GbkCodec codec;
    shown_.clear();
    shown_.reserve(rows_.rowCount());
    for (qsizetype row = 0; row < rows_.rowCount(); ++row) {
        ShownRow &texts = shown_.emplace_back();
        for (int column = 0; column < CatalogueTable::columnCount; ++column)
            texts[column] = shownText(codec, rows_.field(row, column));
    }
    endResetModel();
}

QByteArray CatalogueModel::field(int row, int column) const
{
    // Makes a copy, so the result stays valid after setRows replaces the table.
    return rows_.field(row, column).toByteArray();
}

int CatalogueModel::rowCount(const QModelIndex &parent) const
{
    // Cells have no children; a table model reports 0 for any valid parent.
    return parent.isValid() ? 0 : static_cast<int>(rows_.rowCount());
}

int CatalogueModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : CatalogueTable::columnCount;
}

QVariant CatalogueModel::data(const QModelIndex &index, int role) const
{
    // Turns away indexes that are invalid, out of range or from another model, since the lookup in
    // shown_ below has no bounds handling of its own.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return shown_[index.row()][index.column()];
    case Qt::TextAlignmentRole:
        return static_cast<int>(index.column() == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
    default:
        return {};
    }
}

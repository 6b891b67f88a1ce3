/*
 * Splits catalogue text into rows of fields and filters them by server type. parseCatalogue reads
 * the file's text and also builds the joined form of its rows; searchCatalogue reads row text and
 * keeps the rows whose second field matches. Both fill a CatalogueTable, which stores offsets into
 * its text. This works because QByteArray shares its buffer when copied, so views into the
 * caller's text also point into the table's.
 */
#include "servers/Catalogue.h"

#include "connection/Message.h"

namespace {
char upperAscii(char byte)
{
    return byte >= 'a' && byte <= 'z' ? static_cast<char>(byte - 'a' + 'A') : byte;
}

// Compares the keyword with the type's bytes from start on, one character of the type at a time.
bool matchesAt(QByteArrayView type, qsizetype start, QByteArrayView keyword)
{
    qsizetype i = 0;
    while (i < keyword.size()) {
        const qsizetype at = start + i;
        if (at >= type.size())
            return false;
        // The type's byte decides whether one or two bytes are compared. A keyword that ends after
        // a character's first byte matches on that byte alone.
        if (static_cast<unsigned char>(type[at]) >= 0x80) {
            if (type[at] != keyword[i])
                return false;
            if (i + 1 < keyword.size() && (at + 1 >= type.size() || type[at + 1] != keyword[i + 1]))
                return false;
            i += 2;
        } else {
            if (upperAscii(type[at]) != upperAscii(keyword[i]))
                return false;
            ++i;
        }
    }
    return true;
}

// The part of the file that the catalogue reads: all of it within the byte bound, else up to the
// end of the last "<br>" within the bound, so that no row is cut.
QByteArrayView boundedText(QByteArrayView text)
{
    if (text.size() <= catalogueByteLimit)
        return text;
    const QByteArrayView withinBound = text.first(catalogueByteLimit);
    const qsizetype lastSeparator = withinBound.lastIndexOf(QByteArrayView("<br>"));
    // The 4 keeps the separator itself: a last "<br>" at 100 leaves 104 bytes. Without a separator
    // in the bound, nothing is read.
    return withinBound.first(lastSeparator < 0 ? 0 : lastSeparator + 4);
}
} // namespace

CatalogueTable::CatalogueTable(QByteArray text)
    : text_(std::move(text))
{
}

void CatalogueTable::appendRow(const QList<QByteArrayView> &fields)
{
    std::array<Span, columnCount> row;
    // The subtraction needs both pointers in one buffer: in "a|bc" the second field becomes start
    // 2, size 2. Fields a row lacks keep the default span of size 0.
    for (qsizetype i = 0; i < qMin<qsizetype>(fields.size(), columnCount); ++i)
        row[i] = {fields[i].data() - text_.constData(), fields[i].size()};
    rows_.append(row);
}

// The view points into the table's text and copies nothing, so it must not be used after that
// buffer is gone.
QByteArrayView CatalogueTable::field(qsizetype row, int column) const
{
    if (row < 0 || row >= rows_.size() || column < 0 || column >= columnCount)
        return {};
    const Span span = rows_[row][column];
    return QByteArrayView(text_).sliced(span.start, span.size);
}

Catalogue parseCatalogue(const QByteArray &text)
{
    Catalogue catalogue{CatalogueTable(text), {}};
    const QByteArrayView read = boundedText(text);
    // A short row gains at most four bars, which take no more room than the "<br>" it loses.
    catalogue.joinedRows.reserve(read.size());
    forEachPiece(read, "<br>", [&catalogue](QByteArrayView piece) {
        const QList<QByteArrayView> fields = splitFieldViews(piece, CatalogueTable::columnCount);
        catalogue.rows.appendRow(fields);
        // Runs over all five columns, not just the fields present, so that "a|b" is joined as
        // "a|b|||" and the column positions hold.
        for (int i = 0; i < CatalogueTable::columnCount; ++i) {
            if (i > 0)
                catalogue.joinedRows += '|';
            if (i < fields.size())
                catalogue.joinedRows += fields[i];
        }
        return catalogue.rows.rowCount() < catalogueRowLimit;
    });
    return catalogue;
}

bool typeContains(QByteArrayView type, QByteArrayView keyword)
{
    if (keyword.isEmpty())
        return !type.isEmpty();
    // Steps by whole characters, because the second byte of a GBK character can equal an ASCII
    // letter: the bytes B0 41 must not match the keyword "A".
    for (qsizetype start = 0; start < type.size(); start += static_cast<unsigned char>(type[start]) >= 0x80 ? 2 : 1) {
        if (matchesAt(type, start, keyword))
            return true;
    }
    return false;
}

CatalogueTable searchCatalogue(const QByteArray &catalogueRows, const std::optional<QByteArray> &keyword)
{
    CatalogueTable found(catalogueRows);
    forEachPiece(catalogueRows, "\r\n", [&found, &keyword](QByteArrayView row) {
        const QList<QByteArrayView> fields = splitFieldViews(row, CatalogueTable::columnCount);
        // A row without a second field yields an empty view here, which no keyword matches, not
        // even an empty one.
        if (!keyword || typeContains(fields.value(1), *keyword))
            found.appendRow(fields);
        return found.rowCount() < catalogueRowLimit;
    });
    return found;
}

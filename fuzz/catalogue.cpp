// The catalogue file from the web site: parsed into rows and catalogueRows, shown by the list's
// model, and searched by region with a keyword the user typed. The input is a keyword length
// (last byte), the keyword, then the file.
#include "FuzzSupport.h"

#include "connection/Message.h"
#include "servers/Catalogue.h"
#include "servers/CatalogueModel.h"
#include "support/Pieces.h"

#include <fuzzer/FuzzedDataProvider.h>

namespace {

bool isLeadByte(char byte)
{
    return static_cast<unsigned char>(byte) >= 0x80;
}

char flipAsciiCase(char byte)
{
    if (byte >= 'a' && byte <= 'z')
        return static_cast<char>(byte - 'a' + 'A');
    if (byte >= 'A' && byte <= 'Z')
        return static_cast<char>(byte - 'A' + 'a');
    return byte;
}

// The keyword with the case of its ASCII letters flipped; the bytes of GBK characters unchanged.
QByteArray flippedCase(QByteArrayView keyword)
{
    QByteArray flipped = keyword.toByteArray();
    for (qsizetype i = 0; i < flipped.size(); i += isLeadByte(flipped[i]) ? 2 : 1)
        flipped[i] = flipAsciiCase(flipped[i]);
    return flipped;
}

// Every run of bytes cut from a type where a character starts is found in it, in either case.
void requireFindsItsOwnPieces(QByteArrayView type)
{
    constexpr int tried = 8;
    qsizetype start = 0;
    for (int n = 0; n < tried && start < type.size(); ++n, start += isLeadByte(type[start]) ? 2 : 1) {
        const QByteArrayView piece = type.sliced(start, qMin<qsizetype>(4, type.size() - start));
        require(typeContains(type, piece), "a type contains every piece of itself");
        require(typeContains(type, flippedCase(piece)), "ASCII letters match in either case");
    }
}

void readWholeModel(CatalogueTable rows)
{
    CatalogueModel model;
    model.setRows(std::move(rows));
    for (int row = 0; row < model.rowCount(); ++row) {
        for (int column = 0; column < model.columnCount(); ++column) {
            const QModelIndex index = model.index(row, column);
            const QString shown = model.data(index, Qt::DisplayRole).toString();
            require(shown.size() <= CatalogueModel::shownCharacters, "a cell shows at most its bound");
            require(!shown.contains(QLatin1Char('\r')) && !shown.contains(QLatin1Char('\n')), "a cell shows one line");
            model.data(index, Qt::TextAlignmentRole);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    const std::vector<char> keywordBytes = input.ConsumeBytes<char>(input.ConsumeIntegralInRange<std::size_t>(0, 16));
    const QByteArray keyword(keywordBytes.data(), static_cast<qsizetype>(keywordBytes.size()));
    const std::vector<char> fileBytes = input.ConsumeRemainingBytes<char>();
    const QByteArray text = upToFirstZero(QByteArray(fileBytes.data(), static_cast<qsizetype>(fileBytes.size())));
    if (text.isEmpty())
        return 0; // the window reports a failed fetch instead

    Catalogue catalogue = parseCatalogue(text);
    require(catalogue.rows.rowCount() <= catalogueRowLimit, "no more rows than the bound");
    if (text.size() <= catalogueByteLimit) {
        require(catalogue.rows.rowCount() == qMin(splitPieces(text, "<br>").size(), catalogueRowLimit),
                "one row for each piece between <br>, up to the bound");
    }
    require(catalogue.joinedRows.count('|') >= 4 * catalogue.rows.rowCount(), "catalogueRows keeps five fields a row");

    const CatalogueTable all = searchCatalogue(catalogue.joinedRows, std::nullopt);
    require(all.rowCount() == qMin(splitPieces(catalogue.joinedRows, "\r\n").size(), catalogueRowLimit),
            "without a keyword every row is listed, up to the bound");
    const CatalogueTable found = searchCatalogue(catalogue.joinedRows, keyword);
    require(found.rowCount() <= all.rowCount(), "a search lists no more than every row");
    for (qsizetype row = 0; row < found.rowCount(); ++row)
        require(typeContains(found.field(row, 1), keyword), "every listed row's type contains the keyword");
    for (qsizetype row = 0; row < qMin<qsizetype>(all.rowCount(), 8); ++row)
        requireFindsItsOwnPieces(all.field(row, 1));

    readWholeModel(std::move(catalogue.rows));
    readWholeModel(found);
    return 0;
}

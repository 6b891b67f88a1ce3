/*
 * Checks parsing the catalogue file, joining its rows and searching them. parseCatalogue() cuts
 * the file's GBK bytes into rows at <br> and into fields at |, keeps five fields a row and writes
 * the rows one after another into joinedRows. searchCatalogue() cuts that joined text at CR LF
 * instead, so it relies on the CR LF that follows <br> in the file and stays at the front of the
 * next ID. typeContains() decides whether a keyword matches a type.
 */
#include "servers/Catalogue.h"
#include "connection/Gbk.h"
#include "support/Printers.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// Rows written as UTF-8 texts, compared as the GBK bytes the catalogue holds.
using Rows = QList<QStringList>;

// An empty field compares equal to a null QString, so the expected rows can write it as {}.
Rows textsOf(const CatalogueTable &table)
{
    Rows texts;
    for (qsizetype row = 0; row < table.rowCount(); ++row) {
        QStringList fields;
        for (int column = 0; column < CatalogueTable::columnCount; ++column)
            fields.append(fromGbk(table.field(row, column)));
        texts.append(fields);
    }
    return texts;
}

TEST(CatalogueTest, ParsesRowsAndKeepsThemJoined)
{
    struct Case {
        const char *name;
        QString file;
        Rows rows;
        // The kept fields joined by |, four separators to a row, with nothing added between rows.
        QString joined;
    };
    const QString crlf = QStringLiteral("\r\n");
    // What follows the last <br> is a row only when it is not empty, so a file ending in <br> gets
    // no extra row. Short rows are filled up: 1|A becomes 1|A||| and the empty row becomes ||||,
    // and as nothing stands between rows, seven separators follow the A.
    const Case cases[] = {
        {"one row ending in <br>",
         QStringLiteral("1|A|2核|4G|10M<br>"),
         {{QStringLiteral("1"), QStringLiteral("A"), QStringLiteral("2核"), QStringLiteral("4G"),
           QStringLiteral("10M")}},
         QStringLiteral("1|A|2核|4G|10M")},
        {"two lines, the second ID keeps CR LF",
         QStringLiteral("1|A|a|b|c<br>\r\n2|B|d|e|f"),
         {{QStringLiteral("1"), QStringLiteral("A"), QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")},
          {crlf + QStringLiteral("2"), QStringLiteral("B"), QStringLiteral("d"), QStringLiteral("e"),
           QStringLiteral("f")}},
         QStringLiteral("1|A|a|b|c\r\n2|B|d|e|f")},
        {"fields after the fifth are lost",
         QStringLiteral("1|A|a|b|c|extra|more<br>"),
         {{QStringLiteral("1"), QStringLiteral("A"), QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}},
         QStringLiteral("1|A|a|b|c")},
        {"only <br>: one empty row", QStringLiteral("<br>"), {{{}, {}, {}, {}, {}}}, QStringLiteral("||||")},
        {"no <br>: one row of the first five fields",
         QStringLiteral("1|A|a|b|c\r\n2|B|d|e|f"),
         {{QStringLiteral("1"), QStringLiteral("A"), QStringLiteral("a"), QStringLiteral("b"),
           QStringLiteral("c\r\n2")}},
         QStringLiteral("1|A|a|b|c\r\n2")},
        {"short rows get empty fields",
         QStringLiteral("1|A<br><br> 2 |B|c|d|e"),
         {{QStringLiteral("1"), QStringLiteral("A"), {}, {}, {}},
          {{}, {}, {}, {}, {}},
          {QStringLiteral(" 2 "), QStringLiteral("B"), QStringLiteral("c"), QStringLiteral("d"), QStringLiteral("e")}},
         QStringLiteral("1|A||||||| 2 |B|c|d|e")},
        {"empty text", QString(), {}, QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Catalogue catalogue = parseCatalogue(toGbk(c.file));
        EXPECT_EQ(textsOf(catalogue.rows), c.rows);
        EXPECT_EQ(catalogue.joinedRows, toGbk(c.joined));
    }
}

// A catalogue costs bounded memory and time whatever the file: its rows come from the file's
// first catalogueByteLimit bytes, a row that this bound cuts is left out, and at most
// catalogueRowLimit rows are read.
TEST(CatalogueTest, ReadsTheRowsUpToItsBounds)
{
    // Each row is 1012 bytes in the file (4 + 1000 + 8) and 1008 joined, because <br> is not kept.
    // The long field makes the byte bound take effect before the row bound.
    const QByteArray row = "1|A|" + QByteArray(1000, 'a') + "|b|c<br>";
    const qsizetype wholeRowsInBound = catalogueByteLimit / row.size();
    // Takes up exactly the bytes that the bound leaves after the other rows, the 8 being its own
    // 2|B|d|e| at the front. It has no <br>, yet counts as whole because the file ends with it.
    const QByteArray lastRowFillingTheBound = "2|B|d|e|"
                                              + QByteArray(catalogueByteLimit - (wholeRowsInBound - 1) * row.size() - 8,
                                                           'f');
    struct Case {
        const char *name;
        QByteArray file;
        qsizetype rows;
        qsizetype joinedBytes;
    };
    // An empty row takes 4 bytes in the file as <br> and 4 joined as ||||. In the two cases made
    // of separators, a single byte past the bound turns one row into none: the cut row is dropped,
    // not shortened.
    const Case cases[] = {
        {"empty rows past the row bound", QByteArray("<br>").repeated(catalogueRowLimit + 10), catalogueRowLimit,
         4 * catalogueRowLimit},
        {"rows past the byte bound", row.repeated(wholeRowsInBound + 10), wholeRowsInBound,
         wholeRowsInBound * (row.size() - 4)},
        {"a last row that ends on the bound", row.repeated(wholeRowsInBound - 1) + lastRowFillingTheBound,
         wholeRowsInBound, catalogueByteLimit - 4 * (wholeRowsInBound - 1)},
        {"one row that the bound cuts", QByteArray(catalogueByteLimit + 1, '|'), 0, 0},
        {"separators only, within the bound", QByteArray(catalogueByteLimit, '|'), 1, 4},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Catalogue catalogue = parseCatalogue(c.file);
        EXPECT_EQ(catalogue.rows.rowCount(), c.rows);
        EXPECT_EQ(catalogue.joinedRows.size(), c.joinedBytes);
    }
    const Catalogue cut = parseCatalogue(row.repeated(wholeRowsInBound + 10));
    EXPECT_EQ(cut.rows.field(wholeRowsInBound - 1, 4), "c") << "the last row in the bound is whole";
}

// The search lists no more rows than the list may hold, however many CR LF pairs the rows carry.
TEST(CatalogueTest, SearchListsAtMostTheRowBound)
{
    // The pairs cut the text into more empty rows than the bound allows, and without a keyword
    // empty rows are listed too.
    const QByteArray catalogueRows = QByteArray("\r\n").repeated(catalogueRowLimit + 10);
    EXPECT_EQ(searchCatalogue(catalogueRows, std::nullopt).rowCount(), catalogueRowLimit);
}

TEST(CatalogueTest, SearchesTheTypeOfEachCrLfRow)
{
    const QString regions = QStringLiteral(
        "1|广东电信|2核|4G|10M\r\n2|浙江联通 VIP|4核|8G|20M\r\n3|江苏vip|8核|16G|50M");
    struct Case {
        const char *name;
        QString catalogueRows;
        std::optional<QString> keyword; // none: the field shows its hint
        QStringList ids;
    };
    // Only the type, the second field, is searched: 4G and 1 occur in the rows but not there.
    // Letter case is ignored, so vip finds VIP as well. An empty keyword differs from none: it
    // passes over the row whose type is empty, which the hint lists.
    const Case cases[] = {
        {"电信", regions, QStringLiteral("电信"), {QStringLiteral("1")}},
        {"联通", regions, QStringLiteral("联通"), {QStringLiteral("2")}},
        {"上海", regions, QStringLiteral("上海"), {}},
        {"vip", regions, QStringLiteral("vip"), {QStringLiteral("2"), QStringLiteral("3")}},
        {"VIP", regions, QStringLiteral("VIP"), {QStringLiteral("2"), QStringLiteral("3")}},
        {"memory is not searched", regions, QStringLiteral("4G"), {}},
        {"the ID is not searched", regions, QStringLiteral("1"), {}},
        {"hint lists all", regions, std::nullopt, {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}},
        {"empty keyword lists non-empty types",
         QStringLiteral("1|A|||\r\n\r\n2|B|c|d|e"),
         QString(),
         {QStringLiteral("1"), QStringLiteral("2")}},
        {"hint lists short and empty rows too",
         QStringLiteral("1|A|||\r\n\r\n2|B|c|d|e"),
         std::nullopt,
         {QStringLiteral("1"), QString(), QStringLiteral("2")}},
        {"no CR LF: one row", QStringLiteral("1|A|a|b|c2|B|d|e|f"), std::nullopt, {QStringLiteral("1")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Stays unset when the field shows its hint; an empty text becomes a keyword of no bytes,
        // which searches differently.
        std::optional<QByteArray> keyword;
        if (c.keyword)
            keyword = toGbk(*c.keyword);
        QStringList ids;
        for (const QStringList &row : textsOf(searchCatalogue(toGbk(c.catalogueRows), keyword)))
            ids.append(row[0]);
        EXPECT_EQ(ids, c.ids);
    }
}

TEST(CatalogueTest, SearchRowsComeWithoutTheLineBreak)
{
    // Parsing leaves CR LF at the front of the second and third ID; the search takes it as the row
    // break, so those IDs come out bare. The last row's fifth field is i2, and x is dropped as a
    // sixth field while parsing.
    const Catalogue loaded = parseCatalogue(toGbk(QStringLiteral("1|A|a|b|c<br>\r\n2|B|d|e|f<br>\r\n3|C|g|h|i2|x")));
    EXPECT_EQ(textsOf(searchCatalogue(loaded.joinedRows, std::nullopt)),
              (Rows{{QStringLiteral("1"), QStringLiteral("A"), QStringLiteral("a"), QStringLiteral("b"),
                     QStringLiteral("c")},
                    {QStringLiteral("2"), QStringLiteral("B"), QStringLiteral("d"), QStringLiteral("e"),
                     QStringLiteral("f")},
                    {QStringLiteral("3"), QStringLiteral("C"), QStringLiteral("g"), QStringLiteral("h"),
                     QStringLiteral("i2")}}));
}

TEST(CatalogueTest, KeywordMatchesStartOnlyWhereACharacterStarts)
{
    // In B5 E7 D0 C5 the bytes E7 D0 stand at offset 1, inside a character, and do not match,
    // while D0 C5 at offset 2 does. Letter case is ignored for single-byte letters only, or 81 41
    // would equal 81 61. An empty keyword needs a type of at least one byte.
    struct Case {
        const char *name;
        QByteArray type;
        QByteArray keyword;
        bool found;
    };
    // 电信 is B5 E7 D0 C5; E7 D0 is a character of its own. 81 41 and 81 61 are two characters
    // whose second bytes are the letters A and a.
    const Case cases[] = {
        {"whole characters", "\xB5\xE7\xD0\xC5", "\xD0\xC5", true},
        {"across the two characters of 电信", "\xB5\xE7\xD0\xC5", "\xE7\xD0", false},
        {"a letter inside a two-byte character", "x\x81\x41y", "A", false},
        {"second bytes are not letters", "\x81\x41", "\x81\x61", false},
        {"letters after a two-byte character", "\x81\x41Vip", "vIP", true},
        {"mixed text and letters",
         "\xB6\xAB"
         "VIP",
         "\xB6\xAB"
         "vip",
         true},
        {"keyword longer than the type", "VI", "VIP", false},
        {"empty keyword, empty type", "", "", false},
        {"empty keyword, some type", "x", "", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(typeContains(c.type, c.keyword), c.found);
    }
}

} // namespace

#include "servers/CatalogueModel.h"
#include "connection/Gbk.h"
#include "servers/Catalogue.h"
#include "support/Printers.h"

#include <gtest/gtest.h>

namespace {

// Each cell is converted once, when the rows are set: what the list shows is that text, on one
// line and no longer than the list can show, while the field keeps the bytes it came with (开通
// sends them back).
TEST(CatalogueModelTest, ConvertsEachCellOnceWhenTheRowsAreSet)
{
    const QByteArray longType = gbkText("广东电信") + QByteArray(4 << 20, 'x');
    CatalogueModel model;
    model.setRows(parseCatalogue("1|" + longType + "|2|4G|10M<br>\r\n2|B|c|d|e").rows);
    const struct {
        const char *name;
        int row;
        int column;
        QString shown;
        QByteArray bytes;
    } cases[] = {
        {"a 4 MB type", 0, 1, QStringLiteral("广东电信") + QString(CatalogueModel::shownCharacters - 4, QChar(u'x')),
         longType},
        {"an ID after CR LF", 1, 0, QStringLiteral("2"), "\r\n2"},
        {"a short field", 1, 1, QStringLiteral("B"), "B"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QModelIndex index = model.index(c.row, c.column);
        const QString shown = index.data().toString();
        EXPECT_EQ(shown.size(), c.shown.size());
        EXPECT_TRUE(shown == c.shown);
        EXPECT_EQ(index.data().toString().constData(), shown.constData()) << "the same text again, not a new decode";
        EXPECT_EQ(model.field(c.row, c.column), c.bytes);
    }
}

} // namespace

/*
 * Holds a fixed list of server types, writes it out as the text clients download, and looks up the
 * type a client picked from it. The download and the lookup work from the same list, so an ID and
 * type copied from the text are found again.
 */
#include "Catalogue.h"

#include "connection/Gbk.h"

const QList<CatalogueEntry> &demoCatalogue()
{
    // Built on the first call and kept until the program ends, so pointers to its entries stay
    // valid.
    static const QList<CatalogueEntry> entries = [] {
        const char *const rows[][5] = {
            {"1", "广东电信拨号VPS", "2核", "2G", "4M"},  {"2", "广东电信拨号VPS", "4核", "4G", "10M"},
            {"3", "广东联通拨号VPS", "2核", "2G", "4M"},  {"4", "浙江电信拨号VPS", "2核", "2G", "4M"},
            {"5", "浙江联通拨号VPS", "2核", "2G", "4M"},  {"6", "浙江联通拨号VPS", "4核", "4G", "8M"},
            {"7", "江苏电信拨号VPS", "2核", "2G", "4M"},  {"8", "江苏电信拨号VPS", "4核", "8G", "20M"},
            {"9", "上海电信拨号VPS", "2核", "4G", "10M"}, {"10", "上海联通拨号VPS", "2核", "2G", "4M"},
            {"11", "福建电信拨号VPS", "2核", "2G", "4M"}, {"12", "福建电信拨号VPS", "4核", "4G", "10M"},
            {"13", "山东联通拨号VPS", "2核", "2G", "4M"}, {"14", "山东电信拨号VPS", "2核", "4G", "8M"},
            {"15", "湖北电信拨号VPS", "2核", "2G", "4M"}, {"16", "湖南电信拨号VPS", "2核", "2G", "6M"},
            {"17", "河南联通拨号VPS", "2核", "2G", "4M"}, {"18", "四川电信拨号VPS", "4核", "4G", "10M"},
            {"19", "江西电信拨号VPS", "2核", "2G", "4M"}, {"20", "安徽电信拨号VPS", "2核", "2G", "4M"},
        };
        QList<CatalogueEntry> list;
        for (const auto &row : rows)
            list.append({QString::fromUtf8(row[0]), QString::fromUtf8(row[1]), QString::fromUtf8(row[2]),
                         QString::fromUtf8(row[3]), QString::fromUtf8(row[4])});
        return list;
    }();
    return entries;
}

QByteArray catalogueFile(const QList<CatalogueEntry> &entries)
{
    QStringList rows;
    for (const CatalogueEntry &entry : entries)
        rows.append(QStringList{entry.id, entry.type, entry.cpu, entry.memory, entry.bandwidth}.join(u'|'));
    // The separator goes between rows only. A client that splits at "<br>" gets
    // "1|广东电信拨号VPS|2核|2G|4M" first, but its second row begins with CR LF before the "2".
    return toGbk(rows.join(QStringLiteral("<br>\r\n")));
}

// Both values must match exactly, so callers trim them first. The pointer refers into `entries`
// and is good only while that list lives unchanged.
const CatalogueEntry *findCatalogueEntry(const QList<CatalogueEntry> &entries, const QString &id, const QString &type)
{
    for (const CatalogueEntry &entry : entries) {
        if (entry.id == id && entry.type == type)
            return &entry;
    }
    return nullptr;
}

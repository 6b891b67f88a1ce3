#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// One server type the service offers.
struct CatalogueEntry {
    QString id;
    QString type; // includes the region and the line, e.g. 广东电信拨号VPS
    QString cpu;
    QString memory;
    QString bandwidth;
};

// The server types the demo service offers, in catalogue order.
const QList<CatalogueEntry> &demoCatalogue();

// The catalogue as the web site serves it: GBK rows "ID|type|CPU|memory|bandwidth", each row
// after the first preceded by "<br>" and CR LF, and nothing after the last row.
QByteArray catalogueFile(const QList<CatalogueEntry> &entries);

// The entry with this ID and type, or null.
const CatalogueEntry *findCatalogueEntry(const QList<CatalogueEntry> &entries, const QString &id, const QString &type);

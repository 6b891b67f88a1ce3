#pragma once

#include "connection/Gbk.h"
#include "servers/Catalogue.h"

#include <QAbstractTableModel>

// The rows of the catalogue list: five columns, the first left-aligned and the others centred.
// Rows are kept as their GBK bytes and turned into text only when the view asks for them.
class CatalogueModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    // Replaces every row.
    void setRows(CatalogueTable rows);
    // A field's bytes exactly as the catalogue gave them; empty outside the rows.
    QByteArray field(int row, int column) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    CatalogueTable rows_;
    mutable GbkCodec codec_;
};

#pragma once

#include "servers/Catalogue.h"

#include <QAbstractTableModel>
#include <QList>
#include <QString>

#include <array>

// The rows of the catalogue list: five columns, the first left-aligned and the others centred.
// Each cell is turned into the text the list shows once, when the rows are set; the fields keep
// their GBK bytes.
class CatalogueModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    // The most characters of a field that the list shows, far more than its widest column holds.
    static constexpr int shownCharacters = 256;

    // Replaces every row.
    void setRows(CatalogueTable rows);
    // A field's bytes exactly as the catalogue gave them; empty outside the rows.
    QByteArray field(int row, int column) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    // The display text of a cell: its field on one line (line breaks take no room, as in a report
    // list), cut after shownCharacters characters.
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    using ShownRow = std::array<QString, CatalogueTable::columnCount>;

    CatalogueTable rows_;
    QList<ShownRow> shown_;
};

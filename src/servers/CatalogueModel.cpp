#include "servers/CatalogueModel.h"

void CatalogueModel::setRows(CatalogueTable rows)
{
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

QByteArray CatalogueModel::field(int row, int column) const
{
    return rows_.field(row, column).toByteArray();
}

int CatalogueModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(rows_.rowCount());
}

int CatalogueModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : CatalogueTable::columnCount;
}

QVariant CatalogueModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return codec_.decode(rows_.field(index.row(), index.column()));
    case Qt::TextAlignmentRole:
        return static_cast<int>(index.column() == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
    default:
        return {};
    }
}

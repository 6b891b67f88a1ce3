#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include <array>
#include <optional>

// Catalogue rows of five fields (server ID, server type, CPU, memory, bandwidth), kept as spans
// of one shared GBK text so that a large catalogue costs no allocation per field. A row that
// came with fewer fields has the missing ones empty.
class CatalogueTable {
public:
    static constexpr int columnCount = 5;

    CatalogueTable() = default;
    explicit CatalogueTable(QByteArray text);

    // Appends a row from its fields, which must be views into this table's text.
    void appendRow(const QList<QByteArrayView> &fields);

    qsizetype rowCount() const { return rows_.size(); }
    // A field's bytes exactly as the text holds them; empty outside the table.
    QByteArrayView field(qsizetype row, int column) const;

private:
    struct Span {
        qsizetype start = 0;
        qsizetype size = 0;
    };
    QByteArray text_;
    QList<std::array<Span, columnCount>> rows_;
};

// What a catalogue may cost: its rows come from the file's first catalogueByteLimit bytes (a row
// that this bound cuts is left out), and at most catalogueRowLimit rows are read or listed.
constexpr qsizetype catalogueByteLimit = qsizetype(8) * 1024 * 1024;
constexpr qsizetype catalogueRowLimit = qsizetype(64) * 1024;

// A loaded catalogue: its rows in file order, and the same rows as catalogueRows keeps them
// (each row's five fields joined by "|", rows back to back with nothing between them).
struct Catalogue {
    CatalogueTable rows;
    QByteArray joinedRows;
};

// Parses the catalogue file's text (already cut at its first zero byte): rows at "<br>", fields
// at "|", within the bounds above. Fields after the fifth are dropped; nothing is trimmed.
Catalogue parseCatalogue(const QByteArray &text);

// Whether a server type contains the keyword. ASCII letters match either case; the bytes of a
// two-byte GBK character must be equal, and a match starts only where a character starts. An
// empty keyword matches every non-empty type.
bool typeContains(QByteArrayView type, QByteArrayView keyword);

// The rows of catalogueRows, cut at CR LF, whose type contains the keyword; every row when there
// is no keyword. At most catalogueRowLimit rows.
CatalogueTable searchCatalogue(const QByteArray &catalogueRows, const std::optional<QByteArray> &keyword);

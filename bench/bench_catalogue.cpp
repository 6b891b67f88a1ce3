// Loading a large catalogue into the server list and searching it, through the window's own code.
#include "connection/Gbk.h"
#include "context/AppContext.h"
#include "servers/Catalogue.h"
#include "servers/CatalogueModel.h"
#include "servers/ServerListWindow.h"
#include "shell/HintField.h"
#include "support/Controls.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include <benchmark/benchmark.h>

#include <memory>

namespace {
const QList<QString> serverTypes = {QStringLiteral("广东电信 独享拨号云服务器 A型"),
                                    QStringLiteral("浙江联通 独享拨号云服务器 B型"),
                                    QStringLiteral("江苏电信 独享拨号云服务器 VIP"),
                                    QStringLiteral("北京联通 共享拨号云服务器 C型"),
                                    QStringLiteral("上海移动 独享拨号云服务器 D型")};

// A catalogue file of the given number of rows, each ending its line after "<br>" (about 60 bytes
// a row); row i has the ID 100000 + i and the type serverTypes[i % 5].
QByteArray catalogueOf(qsizetype rows)
{
    GbkCodec codec;
    QList<QByteArray> types;
    for (const QString &type : serverTypes)
        types += codec.encode(type);
    const QByteArray rest = codec.encode(u"|Xeon 8核|16G|100M");
    QByteArray file;
    for (qsizetype i = 0; i < rows; ++i) {
        if (i > 0)
            file += "<br>\r\n";
        file += QByteArray::number(100000 + i) + '|' + types[i % types.size()] + rest;
    }
    return file;
}

// As many rows as the list holds, and one more, which the list leaves out.
const QByteArray &fullCatalogue()
{
    static const QByteArray file = catalogueOf(catalogueRowLimit);
    return file;
}

const QByteArray &oneRowOver()
{
    static const QByteArray file = catalogueOf(catalogueRowLimit + 1);
    return file;
}

// How many rows of the full catalogue have a type that contains the keyword in any case.
qsizetype rowsMatching(const QString &keyword)
{
    qsizetype rows = 0;
    for (qsizetype i = 0; i < catalogueRowLimit; ++i)
        rows += serverTypes[i % serverTypes.size()].contains(keyword, Qt::CaseInsensitive) ? 1 : 0;
    return rows;
}

// A shown ServerListWindow with its own state, as the catalogue load leaves it.
struct ShownWindow {
    ShownWindow()
        : context(Settings{QStringLiteral("https://127.0.0.1:1"), {}})
        , window(new ServerListWindow(context))
    {
        // Laid out and painted like a shown window, but never activated: activation would
        // start the real catalogue fetch.
        window->setAttribute(Qt::WA_DontShowOnScreen);
        window->show();
    }

    // Lets the list lay itself out and paints the rows it shows.
    void settle()
    {
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(list()->viewport()->grab());
    }

    CatalogueView *list() const { return control<CatalogueView>(window.get(), "超级列表框1"); }
    // The rows that the list shows.
    const CatalogueModel &rows() const { return *qobject_cast<const CatalogueModel *>(list()->model()); }

    AppContext context;
    std::unique_ptr<ServerListWindow> window;
};

void parseOnly(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(parseCatalogue(fullCatalogue()));
    state.counters["bytes"] = static_cast<double>(fullCatalogue().size());
}

// The ID of the list's last row, without the CR LF before it.
QByteArray lastId(const CatalogueModel &model)
{
    return model.field(model.rowCount() - 1, 0).trimmed();
}

// Loads a catalogue file into a freshly shown list, which then holds expectedRows rows, the last
// of them with the ID 100000 + expectedRows - 1.
void loadIntoTheList(benchmark::State &state, const QByteArray &(*file)(), qsizetype expectedRows)
{
    for (auto _ : state) {
        state.PauseTiming();
        ShownWindow shown;
        shown.settle();
        state.ResumeTiming();

        shown.window->showCatalogue(file());
        shown.settle();

        state.PauseTiming();
        const CatalogueModel &model = shown.rows();
        if (model.rowCount() != expectedRows || lastId(model) != QByteArray::number(100000 + expectedRows - 1)) {
            state.SkipWithError("the list holds other rows");
            break;
        }
        state.ResumeTiming();
    }
    state.counters["bytes"] = static_cast<double>(file().size());
}

// Files that a hostile site could send: 60 MB of empty rows, 60 MB of separators, and one row
// whose type fills 7 MB (within the catalogue's byte bound). The list reads them up to its bounds
// and paints the rows it shows.
void loadAHostileCatalogue(benchmark::State &state, const QByteArray &(*file)(), qsizetype expectedRows)
{
    for (auto _ : state) {
        state.PauseTiming();
        ShownWindow shown;
        shown.settle();
        state.ResumeTiming();

        shown.window->showCatalogue(file());
        shown.settle();

        state.PauseTiming();
        if (shown.rows().rowCount() != expectedRows) {
            state.SkipWithError("the list holds another number of rows");
            break;
        }
        state.ResumeTiming();
    }
    state.counters["bytes"] = static_cast<double>(file().size());
}

const QByteArray &emptyRows()
{
    static const QByteArray file = QByteArray("<br>").repeated(15 * 1024 * 1024);
    return file;
}

const QByteArray &separatorsOnly()
{
    static const QByteArray file(60 * 1024 * 1024, '|');
    return file;
}

const QByteArray &oneLongType()
{
    static const QByteArray file = "1|" + QByteArray(7 * 1024 * 1024, 'x') + "|8G|16G|100M";
    return file;
}

// Types the keyword into the search field character by character, as a keyboard or an input
// method sends it, and searches (no keyword: the field shows its hint and every row is listed).
void searchTheList(benchmark::State &state, const char *keyword)
{
    ShownWindow shown;
    shown.window->showCatalogue(fullCatalogue());
    shown.settle();
    HintField *field = control<HintField>(shown.window.get(), "编辑框_查找");
    const QString typed = QString::fromUtf8(keyword);
    const qsizetype expectedRows = rowsMatching(typed);
    for (auto _ : state) {
        for (QChar c : typed)
            QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
        control<QPushButton>(shown.window.get(), "超级按钮_查找")->click();
        shown.settle();

        state.PauseTiming();
        if (shown.rows().rowCount() != expectedRows) {
            state.SkipWithError("the search found another number of rows");
            break;
        }
        field->restoreHintIfEmpty();
        state.ResumeTiming();
    }
    state.counters["rows"] = static_cast<double>(expectedRows);
}
} // namespace

BENCHMARK(parseOnly)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(loadIntoTheList, at_the_limit, fullCatalogue, catalogueRowLimit)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(loadIntoTheList, one_row_over, oneRowOver, catalogueRowLimit)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(loadAHostileCatalogue, empty_rows, emptyRows, catalogueRowLimit)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(loadAHostileCatalogue, separators_only, separatorsOnly, 0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(loadAHostileCatalogue, one_long_type, oneLongType, 1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(searchTheList, keyword, "电信")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(searchTheList, vip_any_case, "vip")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(searchTheList, hint_lists_all, "")->Unit(benchmark::kMillisecond)->UseRealTime();
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

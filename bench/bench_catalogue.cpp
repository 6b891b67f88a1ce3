// Loading a large catalogue into the server list and searching it, through the window's own code.
#include "connection/Gbk.h"
#include "context/AppContext.h"
#include "servers/Catalogue.h"
#include "servers/CatalogueModel.h"
#include "servers/ServerListWindow.h"
#include "shell/HintField.h"

#include <QApplication>
#include <QPushButton>

#include <benchmark/benchmark.h>

#include <memory>

namespace {
constexpr int catalogueRows = 100000;

// A catalogue file of the given number of rows, each ending its line after "<br>" (about 60 bytes a row).
const QByteArray &largeCatalogue()
{
    static const QByteArray text = [] {
        GbkCodec codec;
        const QList<QByteArray> types = {codec.encode(u"广东电信 独享拨号云服务器 A型"),
                                         codec.encode(u"浙江联通 独享拨号云服务器 B型"),
                                         codec.encode(u"江苏电信 独享拨号云服务器 VIP"),
                                         codec.encode(u"北京联通 共享拨号云服务器 C型"),
                                         codec.encode(u"上海移动 独享拨号云服务器 D型")};
        const QByteArray rest = codec.encode(u"|Xeon 8核|16G|100M");
        QByteArray file;
        for (int i = 0; i < catalogueRows; ++i) {
            if (i > 0)
                file += "<br>\r\n";
            file += QByteArray::number(100000 + i) + '|' + types[i % types.size()] + rest;
        }
        return file;
    }();
    return text;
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
        benchmark::DoNotOptimize(window->超级列表框1->viewport()->grab());
    }

    AppContext context;
    std::unique_ptr<ServerListWindow> window;
};

void parseOnly(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(parseCatalogue(largeCatalogue()));
    state.counters["bytes"] = static_cast<double>(largeCatalogue().size());
}

void loadIntoTheList(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        ShownWindow shown;
        shown.settle();
        state.ResumeTiming();

        shown.window->showCatalogue(largeCatalogue());
        shown.settle();

        state.PauseTiming();
        if (shown.window->catalogueModel()->rowCount() != catalogueRows)
            state.SkipWithError("the list does not hold every row");
        state.ResumeTiming();
    }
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
        if (shown.window->catalogueModel()->rowCount() != expectedRows)
            state.SkipWithError("the list holds another number of rows");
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

// Searches with the keyword (none: the field shows its hint and every row is listed).
void searchTheList(benchmark::State &state, const char *keyword, int expectedRows)
{
    ShownWindow shown;
    shown.window->showCatalogue(largeCatalogue());
    shown.settle();
    for (auto _ : state) {
        if (keyword)
            shown.window->编辑框_查找->setText(QString::fromUtf8(keyword));
        shown.window->超级按钮_查找->click();
        shown.settle();

        state.PauseTiming();
        if (shown.window->catalogueModel()->rowCount() != expectedRows)
            state.SkipWithError("the search found another number of rows");
        shown.window->编辑框_查找->restoreHintIfEmpty();
        state.ResumeTiming();
    }
}
} // namespace

BENCHMARK(parseOnly)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(loadIntoTheList)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(loadAHostileCatalogue, empty_rows, emptyRows, catalogueRowLimit)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(loadAHostileCatalogue, separators_only, separatorsOnly, 0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(loadAHostileCatalogue, one_long_type, oneLongType, 1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(searchTheList, keyword, "电信", 2 * catalogueRows / 5)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(searchTheList, vip_any_case, "vip", catalogueRows / 5)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(searchTheList, hint_lists_all, nullptr, catalogueRows)->Unit(benchmark::kMillisecond)->UseRealTime();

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

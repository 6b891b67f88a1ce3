// The registration checks over texts as long as a field takes, and the matcher's budget on
// patterns that backtrack without end.
#include "account/EntryChecks.h"
#include "account/PatternMatcher.h"
#include "connection/Gbk.h"

#include <benchmark/benchmark.h>

namespace {
constexpr qsizetype fieldLimit = 32767; // characters a line edit takes

// A field's worth of text: unit after unit, cut at the limit.
QByteArray fieldOf(const QByteArray &unit)
{
    return unit.repeated(fieldLimit / unit.size() + 1).left(fieldLimit);
}

using Check = bool (*)(PatternMatcher &, const QByteArray &);

void checkLongText(benchmark::State &state, Check check, const QByteArray &text)
{
    PatternMatcher matcher;
    for (auto _ : state)
        benchmark::DoNotOptimize(check(matcher, text));
    state.SetBytesProcessed(state.iterations() * text.size());
}

void runBeyondBudget(benchmark::State &state, const QByteArray &pattern, const QByteArray &subject)
{
    PatternMatcher matcher;
    for (auto _ : state) {
        if (matcher.create(pattern, subject))
            state.SkipWithError("the run finished within its budget");
    }
}
} // namespace

// The phone check over eleven digits per line, over one digit run, and over GBK text.
BENCHMARK_CAPTURE(checkLongText, phone_lines, phoneNumberPasses, fieldOf("13812345678\n"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(checkLongText, phone_lines_of_13, phoneNumberPasses, fieldOf("1381234567890\n"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(checkLongText, phone_digits, phoneNumberPasses, fieldOf("1"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(checkLongText, phone_chinese, phoneNumberPasses, fieldOf(gbkText("手机号码")))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(checkLongText, code_lines, smsCodePasses, fieldOf("1234567\n"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(checkLongText, code_empty_lines, smsCodePasses, fieldOf("\n"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(checkLongText, password_lines, passwordPasses, fieldOf("abcdefghijklmnopq\r\n"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(checkLongText, password_letters, passwordPasses, fieldOf("a"))->Unit(benchmark::kMillisecond);

// Patterns the engine cannot finish: each run ends at its step or stack budget.
BENCHMARK_CAPTURE(runBeyondBudget, nested_stars, "(a*)*b", QByteArray(40, 'a'))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(runBeyondBudget, nested_pluses, "(x+x+)+y", QByteArray(40, 'x'))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(runBeyondBudget, empty_choices, QByteArray("(?:|)").repeated(24) + "b", QByteArray(40, 'a'))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(runBeyondBudget, deep_digits, "\\d+", fieldOf("7"))->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();

// The pattern matcher with any pattern, subject and options: create, the match texts and counts,
// the group texts and replace. The input is the four option bits (last byte), the pattern and the
// replacement (length-limited strings), then the subject.
#include "FuzzSupport.h"

#include "account/PatternMatcher.h"

#include <fuzzer/FuzzedDataProvider.h>

namespace {
QByteArray consumeText(FuzzedDataProvider &input, std::size_t limit)
{
    const std::string text = input.ConsumeRandomLengthString(limit);
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    const auto optionBits = input.ConsumeIntegral<std::uint8_t>();
    const MatchOptions options{(optionBits & 1) != 0, (optionBits & 2) != 0, (optionBits & 4) != 0,
                               (optionBits & 8) != 0};
    const QByteArray pattern = consumeText(input, 128);
    const QByteArray replacement = consumeText(input, 64);
    const std::vector<char> subjectBytes = input.ConsumeRemainingBytes<char>();
    const QByteArray subject(subjectBytes.data(), static_cast<qsizetype>(subjectBytes.size()));

    PatternMatcher matcher;
    const bool created = matcher.create(pattern, subject, options);
    const int count = matcher.matchCount();
    require(created || count == 0, "a rejected pattern has no matches");
    require(options.global || count <= 1, "without the global flag at most the first match is kept");
    for (int n = 1; n <= count; ++n)
        matcher.matchText(n);
    for (const int missing : {0, count + 1})
        require(matcher.matchText(missing).isEmpty(), "a match that is not there reads as empty");
    for (int g = 0; g <= matcher.subMatchCount() + 1; ++g)
        matcher.subMatchText(1, g);
    const QByteArray replaced = matcher.replace(replacement);
    require(created || replaced.isEmpty(), "a rejected pattern replaces nothing");
    matcher.patternText();
    return 0;
}

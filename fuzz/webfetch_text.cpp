// The text rules of web requests: the caller's header lines completed with the defaults and split
// into names and values; the response's header block with its Set-Cookie lines normalised and
// collected; the given and returned cookies merged. The input is the URL, the request headers and
// the given cookies (each a length-limited string), then the response's header block.
#include "FuzzSupport.h"

#include "connection/WebFetchText.h"

#include <fuzzer/FuzzedDataProvider.h>

namespace {

QByteArray consumeText(FuzzedDataProvider &input, std::size_t limit)
{
    const std::string text = input.ConsumeRandomLengthString(limit);
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

void requireTrimmedLines(const QByteArray &headers)
{
    for (const HeaderLine &line : splitHeaderLines(headers)) {
        for (const QByteArray &part : {line.name, line.value})
            require(!part.startsWith(' ') && !part.endsWith(' '), "header names and values are trimmed");
    }
}

void requireCleanCookies(const QByteArray &cookies)
{
    if (cookies.isEmpty())
        return;
    const QList<QByteArray> items = cookies.split(';');
    for (qsizetype i = 0; i < items.size(); ++i) {
        const QByteArray item = i == 0 ? items[i] : items[i].sliced(1);
        require(i == 0 || items[i].startsWith(' '), "merged cookies are joined by \"; \"");
        require(!item.isEmpty() && !item.contains(' '), "merged cookies hold no spaces and no empty items");
        require(!item.endsWith("=deleted"), "deleted cookies drop out");
        for (qsizetype j = 0; j < i; ++j)
            require((j == 0 ? items[j] : items[j].sliced(1)) != item, "merged cookies hold no duplicates");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    const QByteArray url = consumeText(input, 256);
    const QByteArray extraHeaders = consumeText(input, 1024);
    const QByteArray givenCookies = consumeText(input, 512);
    const std::vector<char> blockBytes = input.ConsumeRemainingBytes<char>();
    const QByteArray headerBlock(blockBytes.data(), static_cast<qsizetype>(blockBytes.size()));

    const QByteArray completed = completeRequestHeaders(extraHeaders, url);
    require(completed.startsWith(extraHeaders), "completion only appends");
    for (const char *name : {"Accept:", "Referer:", "Accept-Language:", "User-Agent:", "Content-Type:"})
        require(completed.contains(name), "a completed header text names every default header");
    require(completeRequestHeaders(completed, url) == completed, "a completed header text is complete");
    requireTrimmedLines(extraHeaders);
    requireTrimmedLines(completed);

    const QByteArray normalised = normaliseSetCookie(headerBlock);
    require(normalised.size() == headerBlock.size() && normalised.toLower() == headerBlock.toLower(),
            "normalising changes only the letter case of Set-Cookie");
    require(!normalised.toLower().contains("set-cookie") || normalised.contains("Set-Cookie"),
            "every Set-Cookie is written one way");
    const QByteArray returned = collectCookies(normalised);
    requireCleanCookies(mergeCookies(givenCookies, returned));
    requireCleanCookies(mergeCookies(returned, givenCookies));
    return 0;
}

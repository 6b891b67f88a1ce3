#include "account/PatternSize.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace {
// Keeps the parser and an epsilon path of the matcher within about 1 MiB of stack, also with
// the sanitizers' larger frames; the program's own patterns are some 30 items.
constexpr long maxExpandedSize = 2000;
constexpr std::size_t maxGroupDepth = 100;

bool isDigit(wchar_t c)
{
    return c >= L'0' && c <= L'9';
}

// The position of the "]" that closes the class opening at start, or the end of the pattern.
std::size_t endOfClass(std::wstring_view pattern, std::size_t start)
{
    for (std::size_t i = start + 1; i < pattern.size(); ++i) {
        if (pattern[i] == L'\\')
            ++i;
        else if (pattern[i] == L']')
            return i;
    }
    return pattern.size();
}

// A decimal number at i, which moves past it; anything above the bound reads as just above it.
long readNumber(std::wstring_view pattern, std::size_t &i)
{
    long value = 0;
    for (; i < pattern.size() && isDigit(pattern[i]); ++i)
        value = std::min((value * 10) + (pattern[i] - L'0'), maxExpandedSize + 1);
    return value;
}

// The repetition count "{m}", "{m,}" or "{m,n}" opening at a "{". The engine reads its numbers
// before it looks for the closing "}", and so are they read here.
struct Count {
    long copies = 0;       // the most copies of the item the engine builds
    bool complete = false; // closed by "}"
    std::size_t end = 0;   // the position after the numbers: the "}" when complete
};

Count readCount(std::wstring_view pattern, std::size_t start)
{
    Count count;
    std::size_t i = start + 1;
    if (i >= pattern.size() || !isDigit(pattern[i]))
        return count;
    const long least = readNumber(pattern, i);
    long most = least;
    if (i < pattern.size() && pattern[i] == L',') {
        ++i;
        most = i < pattern.size() && isDigit(pattern[i]) ? readNumber(pattern, i) : least + 1; // + the loop
    }
    count.copies = std::max(least, most);
    count.complete = i < pattern.size() && pattern[i] == L'}';
    count.end = i;
    return count;
}
} // namespace

bool patternFitsEngine(std::wstring_view pattern)
{
    std::vector<long> open{0}; // the expanded size of each open group so far, the whole pattern first
    long previous = 0;         // the size of the item that a repetition would apply to
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        long added = 1;
        long repeatable = 1;
        switch (pattern[i]) {
        case L'\\':
            // "\1" to "\9..." is a back-reference, whose number the engine reads unchecked too.
            if (i + 1 < pattern.size() && pattern[i + 1] >= L'1' && pattern[i + 1] <= L'9') {
                ++i;
                if (readNumber(pattern, i) > maxExpandedSize)
                    return false;
                --i;
            } else {
                ++i;
            }
            break;
        case L'[':
            i = endOfClass(pattern, i);
            break;
        case L'(':
            if (open.size() > maxGroupDepth)
                return false;
            open.push_back(0);
            if (i + 1 < pattern.size() && pattern[i + 1] == L'?') // (?: (?= (?!
                i += 2;
            added = repeatable = 0;
            break;
        case L')':
            if (open.size() > 1) {
                added = repeatable = open.back() + 2;
                open.pop_back();
            }
            break;
        case L'|':
            repeatable = 0;
            break;
        case L'*':
        case L'+':
        case L'?':
            added = previous + 1;
            repeatable = 0;
            if (i + 1 < pattern.size() && pattern[i + 1] == L'?') // lazy
                ++i;
            break;
        case L'{': {
            const Count count = readCount(pattern, i);
            if (count.copies > maxExpandedSize)
                return false;
            if (count.complete) {
                added = previous * count.copies + 1;
                repeatable = 0;
                i = count.end;
                if (i + 1 < pattern.size() && pattern[i + 1] == L'?')
                    ++i;
            }
            break;
        }
        default:
            break;
        }
        open.back() += added;
        previous = repeatable;
        if (open.back() > maxExpandedSize)
            return false;
    }
    return std::accumulate(open.cbegin(), open.cend(), 0L) <= maxExpandedSize;
}

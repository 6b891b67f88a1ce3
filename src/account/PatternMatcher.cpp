/*
 * Compiles a pattern, runs it over a subject and keeps each match as copied strings, so the lookup
 * methods need neither the engine nor the budget of that run. The engine and subject are kept too,
 * because replace searches again instead of using the stored matches. Both searches go through
 * budgeted iterators, and running out ends in the same empty or false result as an engine error.
 */
#include "account/PatternMatcher.h"

#include "account/PatternSize.h"
#include "connection/Gbk.h"

#include <QString>

#include <iterator>
#include <locale>

namespace {
std::wstring wide(const QByteArray &gbk)
{
    return fromGbk(gbk).toStdWString();
}

QByteArray narrow(const std::wstring &text)
{
    return toGbk(QString::fromStdWString(text));
}
} // namespace

bool PatternMatcher::create(const QByteArray &pattern, const QByteArray &subject, MatchOptions options)
{
    // Results are cleared first and stored only after the whole run succeeds, so a failed create
    // leaves no engine and no matches, never a partial list. The pattern and subject texts are
    // kept even then.
    engine_.reset();
    matches_.clear();
    QString patternText = fromGbk(pattern);
    if (options.quoteMacro)
        patternText.replace(QStringLiteral("#引号"), QStringLiteral("\""));
    pattern_ = patternText.toStdWString();
    subject_ = wide(subject);
    global_ = options.global;
    if (!patternFitsEngine(pattern_))
        return false;

    auto flags = std::regex_constants::ECMAScript;
    if (!options.caseSensitive)
        flags |= std::regex_constants::icase;
    if (options.multiLine)
        flags |= std::regex_constants::multiline;
    try {
        std::wregex engine;
        // Must come before assign: the pattern is compiled with the locale in force, and imbue
        // discards a pattern compiled earlier.
        engine.imbue(std::locale::classic()); // "\d" and the letter classes stay ASCII
        engine.assign(pattern_, flags);
        // One budget covers the search for all matches together: 2,000,000 steps in total, not per
        // match. It must outlive the iterators, which hold its address.
        MatchBudget budget;
        std::vector<std::vector<std::wstring>> matches;
        using Matches = std::regex_iterator<BudgetedIterator>;
        for (Matches it(subjectBegin(budget), subjectEnd(budget), engine), end; it != end; ++it) {
            std::vector<std::wstring> groups;
            // A group that took no part is stored as an empty string, so group numbers keep their
            // places: "(a)|(b)" on "b" gives "b", "", "b", and group 2 is still at index 2.
            for (const auto &group : *it)
                groups.push_back(group.matched ? std::wstring(group.first.position(), group.second.position())
                                               : std::wstring());
            matches.push_back(std::move(groups));
            if (!global_)
                break;
        }
        engine_ = std::move(engine);
        matches_ = std::move(matches);
        return true;
    } catch (const std::regex_error &) {
        return false;
    } catch (const MatchBudget::Exhausted &) {
        return false;
    }
}

BudgetedIterator PatternMatcher::subjectBegin(MatchBudget &budget) const
{
    // Points into subject_ and at the caller's budget, so it is valid only while both stay in
    // place and unchanged.
    return {subject_.data(), &budget};
}

BudgetedIterator PatternMatcher::subjectEnd(MatchBudget &budget) const
{
    return {subject_.data() + subject_.size(), &budget};
}

QByteArray PatternMatcher::matchText(int n) const
{
    return groupText(n, 0);
}

int PatternMatcher::matchCount() const
{
    return static_cast<int>(matches_.size());
}

QByteArray PatternMatcher::subMatchText(int m, int g) const
{
    // Group 0 is refused here; the whole match is available through matchText.
    return g < 1 ? QByteArray() : groupText(m, g);
}

QByteArray PatternMatcher::groupText(int m, int g) const
{
    if (m < 1 || static_cast<size_t>(m) > matches_.size())
        return {};
    const std::vector<std::wstring> &groups = matches_[static_cast<size_t>(m - 1)];
    // A negative g becomes a huge unsigned value in the cast and is refused by the same test.
    if (static_cast<size_t>(g) >= groups.size())
        return {};
    return narrow(groups[static_cast<size_t>(g)]);
}

int PatternMatcher::subMatchCount() const
{
    // The stored list includes the whole match, hence the minus one. Groups that captured nothing
    // are counted, but without a match the answer is 0 whatever the pattern holds.
    return matches_.empty() ? 0 : static_cast<int>(matches_.front().size()) - 1;
}

QByteArray PatternMatcher::replace(const QByteArray &replacement) const
{
    if (!engine_)
        return {};
    const auto flags = global_ ? std::regex_constants::format_default : std::regex_constants::format_first_only;
    try {
        // A fresh budget, independent of what create used. If it runs out, the partly built text
        // is dropped.
        MatchBudget budget;
        std::wstring replaced;
        std::regex_replace(std::back_inserter(replaced), subjectBegin(budget), subjectEnd(budget), *engine_,
                           wide(replacement), flags);
        return narrow(replaced);
    } catch (const std::regex_error &) {
        return {};
    } catch (const MatchBudget::Exhausted &) {
        return {};
    }
}

QByteArray PatternMatcher::patternText() const
{
    return narrow(pattern_);
}

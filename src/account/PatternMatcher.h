#pragma once

#include "account/MatchBudget.h"

#include <QByteArray>

#include <optional>
#include <regex>
#include <string>
#include <vector>

// How PatternMatcher::create runs a pattern. The defaults are those of every check in the program.
struct MatchOptions {
    bool caseSensitive = false;
    bool multiLine = true;   // "^" and "$" also match at line breaks
    bool global = true;      // collect every match, not only the first
    bool quoteMacro = false; // "#引号" in the pattern stands for a double quote
};

// A regular-expression matcher with ECMAScript syntax. Texts come and go as GBK bytes; the
// engine works on their Unicode form. Engine errors are never thrown: create returns false and
// the texts read as empty. So does a pattern too large for the engine, and a run that takes
// more steps or stack than its budget (see MatchBudget) fails the call that made it.
class PatternMatcher {
public:
    // Runs pattern over subject and keeps the matches, replacing those of any earlier call.
    // True when the engine produced a match list (an empty one included).
    bool create(const QByteArray &pattern, const QByteArray &subject, MatchOptions options = {});

    // The n-th match (from 1); empty when there is none.
    QByteArray matchText(int n) const;
    int matchCount() const;
    // The text that group g (from 1) captured in match m (from 1); empty when there is none.
    QByteArray subMatchText(int m, int g) const;
    // The number of capture groups in the first match.
    int subMatchCount() const;
    // The last subject with its matches (all of them when global) replaced; "$1", "$&" and the
    // like refer to the match. Empty without a pattern or on an engine error.
    QByteArray replace(const QByteArray &replacement) const;
    // The pattern of the last create (after the quote macro); empty before the first.
    QByteArray patternText() const;

private:
    // Group g of match m (group 0 is the whole match).
    QByteArray groupText(int m, int g) const;
    BudgetedIterator subjectBegin(MatchBudget &budget) const;
    BudgetedIterator subjectEnd(MatchBudget &budget) const;

    std::optional<std::wregex> engine_;
    std::wstring pattern_;
    std::wstring subject_;
    bool global_ = true;
    // Per match: the whole match, then each group.
    std::vector<std::vector<std::wstring>> matches_;
};

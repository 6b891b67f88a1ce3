/*
 * Pins down how the pattern matcher behaves for valid, invalid and costly patterns. A call to
 * create compiles the pattern, runs it over the subject and keeps the results, which the count,
 * text and replace calls then read; a further create replaces them. Matches and groups count from
 * 1, and an index out of range gives empty text. A create that fails, whether through syntax, size
 * or running cost, leaves no matches but keeps the pattern text. Texts go in and come out as GBK
 * bytes, while matching works on characters.
 */
#include "account/PatternMatcher.h"
#include "connection/Gbk.h"
#include "support/Printers.h"

#include <gtest/gtest.h>

namespace {
// Lets the tests write Chinese text as UTF-8 literals and hand it to the matcher as GBK.
QByteArray gbk(const char *utf8)
{
    return gbkText(utf8);
}

TEST(PatternMatcherTest, GlobalCollectsEveryMatchAndNonGlobalTheFirst)
{
    PatternMatcher matcher;
    ASSERT_TRUE(matcher.create("[0-9]+", "a1 b22 c333"));
    EXPECT_EQ(matcher.matchCount(), 3);
    EXPECT_EQ(matcher.matchText(1), "1");
    EXPECT_EQ(matcher.matchText(3), "333");
    // Both ends are checked: 4 lies past the last match, and 0 is no match either because counting
    // starts at 1.
    EXPECT_EQ(matcher.matchText(4), "");
    EXPECT_EQ(matcher.matchText(0), "");

    // The same matcher is used again, so this also shows that the three earlier matches are gone.
    ASSERT_TRUE(matcher.create("[0-9]+", "a1 b22 c333", {.global = false}));
    EXPECT_EQ(matcher.matchCount(), 1);
    EXPECT_EQ(matcher.matchText(1), "1");
    EXPECT_EQ(matcher.matchText(2), "");
}

TEST(PatternMatcherTest, NoMatchIsAnEmptyListNotAFailure)
{
    PatternMatcher matcher;
    // A valid pattern that finds nothing makes create return true; false is kept for patterns that
    // cannot be used or run to the end.
    EXPECT_TRUE(matcher.create("x", "abc"));
    EXPECT_EQ(matcher.matchCount(), 0);
    EXPECT_EQ(matcher.subMatchCount(), 0);
    EXPECT_EQ(matcher.matchText(1), "");
}

TEST(PatternMatcherTest, SubMatchesByMatchAndGroup)
{
    PatternMatcher matcher;
    ASSERT_TRUE(matcher.create("(\\w+)=(\\d*)", "a=1;bb=;ccc=333"));
    EXPECT_EQ(matcher.matchCount(), 3);
    // Counts the groups of the pattern, not the captured texts of all matches: 2 here, although
    // three matches hold two groups each.
    EXPECT_EQ(matcher.subMatchCount(), 2);
    EXPECT_EQ(matcher.subMatchText(1, 1), "a");
    EXPECT_EQ(matcher.subMatchText(3, 2), "333");
    // The second match is "bb=", whose digit group matched nothing. The result looks the same as
    // for an index out of range, as in the lines below.
    EXPECT_EQ(matcher.subMatchText(2, 2), "");
    EXPECT_EQ(matcher.subMatchText(1, 3), "");
    EXPECT_EQ(matcher.subMatchText(1, 0), "");
    EXPECT_EQ(matcher.subMatchText(4, 1), "");
}

TEST(PatternMatcherTest, ReplaceAllUnderGlobalAndTheFirstOtherwise)
{
    PatternMatcher matcher;
    EXPECT_EQ(matcher.replace("x"), ""); // no pattern yet
    ASSERT_TRUE(matcher.create("(\\d)(\\d)", "12-34-5"));
    // "12" becomes "21" and "34" becomes "43"; the lone "5" has no second digit and stays. The
    // subject is the one given to create.
    EXPECT_EQ(matcher.replace("$2$1"), "21-43-5");
    ASSERT_TRUE(matcher.create("\\d", "12-34", {.global = false}));
    EXPECT_EQ(matcher.replace("#"), "#2-34");
}

TEST(PatternMatcherTest, CaseAndLineFlags)
{
    PatternMatcher matcher;
    // Case is ignored unless the option asks otherwise, so both spellings match.
    ASSERT_TRUE(matcher.create("abc", "ABC abc"));
    EXPECT_EQ(matcher.matchCount(), 2);
    ASSERT_TRUE(matcher.create("abc", "ABC abc", {.caseSensitive = true}));
    EXPECT_EQ(matcher.matchCount(), 1);

    // By default ^ and $ also match at line breaks, giving "12" and "34". With that off they match
    // at the ends of the whole text, and the break between the digits rules out a match.
    ASSERT_TRUE(matcher.create("^\\d+$", "12\n34"));
    EXPECT_EQ(matcher.matchCount(), 2);
    ASSERT_TRUE(matcher.create("^\\d+$", "12\n34", {.multiLine = false}));
    EXPECT_EQ(matcher.matchCount(), 0);
}

TEST(PatternMatcherTest, GbkTextsGoInAndComeOutWhole)
{
    PatternMatcher matcher;
    ASSERT_TRUE(matcher.create(gbk("([\\u4e00-\\u9fff]+)(\\d+)"), gbk("服务器12，主机7")));
    EXPECT_EQ(matcher.matchCount(), 2);
    EXPECT_EQ(matcher.matchText(1), gbk("服务器12"));
    EXPECT_EQ(matcher.subMatchText(2, 1), gbk("主机"));
    // "." is one character, not one byte.
    ASSERT_TRUE(matcher.create("^..$", gbk("主机")));
    EXPECT_EQ(matcher.matchText(1), gbk("主机"));
}

TEST(PatternMatcherTest, QuoteMacroAndPatternText)
{
    PatternMatcher matcher;
    EXPECT_EQ(matcher.patternText(), "");
    // With the option on, the macro is replaced by a double quote before compiling, and
    // patternText returns the replaced form.
    ASSERT_TRUE(matcher.create(gbk("#引号(\\w+)#引号"), "say \"hi\"", {.quoteMacro = true}));
    EXPECT_EQ(matcher.patternText(), "\"(\\w+)\"");
    EXPECT_EQ(matcher.subMatchText(1, 1), "hi");
    // Without the option the macro is plain text.
    ASSERT_TRUE(matcher.create(gbk("#引号"), "\""));
    EXPECT_EQ(matcher.patternText(), gbk("#引号"));
    EXPECT_EQ(matcher.matchCount(), 0);
}

TEST(PatternMatcherTest, InvalidPatternFailsQuietly)
{
    PatternMatcher matcher;
    // A successful match comes first, so results left over from it would show up in the checks
    // after the failures.
    ASSERT_TRUE(matcher.create("\\d", "1"));
    for (const char *pattern : {"(", "[a-", "a{2,1}", "*"}) {
        SCOPED_TRACE(pattern);
        // The subject contains pieces such as "(" and "[a-", so a matcher that took a broken
        // pattern literally would find something.
        EXPECT_FALSE(matcher.create(pattern, "((( [a- aa *"));
        EXPECT_EQ(matcher.matchText(1), "");
        EXPECT_EQ(matcher.matchCount(), 0);
        EXPECT_EQ(matcher.subMatchCount(), 0);
        EXPECT_EQ(matcher.replace("x"), "");
        // The pattern text is stored even though compiling failed.
        EXPECT_EQ(matcher.patternText(), pattern);
    }
}
} // namespace

namespace {
QByteArray repeated(const QByteArray &unit, qsizetype times)
{
    return unit.repeated(times);
}

// What a failed create leaves: no matches, no engine.
void expectNothingMatched(const PatternMatcher &matcher)
{
    EXPECT_EQ(matcher.matchCount(), 0);
    EXPECT_EQ(matcher.matchText(1), "");
    EXPECT_EQ(matcher.replace("x"), "");
}

TEST(PatternMatcherTest, PatternsTooLargeForTheEngineFailQuietly)
{
    // 150 nested groups are refused here, while 100 are accepted further down.
    const QByteArray nestedGroups = repeated("(", 150) + "a" + repeated(")", 150);
    // The inner part matches nothing, yet the two counts multiply to 10,000 passes, so a short
    // pattern can still be too large.
    const QByteArray nestedEmptyChoices = "(?:(?:|){100}){100}";
    const QByteArray longLiteral = repeated("a", 20000);
    // The 20-digit numbers exceed what 64 bits can hold, as a repeat count and as a group
    // reference. In "(?:ab{50}){50}" the counts are small, but written out they make 50 times 51,
    // or 2,550 characters.
    const QByteArray cases[] = {
        "^[]{66666666666666666666,d90#",
        "a{66666666666666666666}",
        "a{2,66666666666666666666}",
        "(a)\\66666666666666666666",
        "a{100000}",
        "(?:ab{50}){50}",
        nestedGroups,
        nestedEmptyChoices,
        longLiteral,
    };
    PatternMatcher matcher;
    for (const QByteArray &pattern : cases) {
        // Long patterns are cut to 40 characters in the trace to keep failure messages readable.
        SCOPED_TRACE(pattern.left(40).toStdString());
        EXPECT_FALSE(matcher.create(pattern, "aaa"));
        expectNothingMatched(matcher);
        EXPECT_EQ(matcher.patternText(), pattern);
    }
    // Counts, groups and classes of a sensible size still work, up to the largest accepted.
    ASSERT_TRUE(matcher.create("^(?:[a-z]{2}(\\d{1,3})){2}[{]{2}$", "ab1cd234{{"));
    EXPECT_EQ(matcher.matchText(1), "ab1cd234{{");
    // A repeated group keeps its last pass: the first takes "ab1" and captures "1", the second
    // takes "cd234" and captures "234".
    EXPECT_EQ(matcher.subMatchText(1, 1), "234");
    const QByteArray longestLiteral = repeated("a", 1999);
    ASSERT_TRUE(matcher.create(longestLiteral, longestLiteral));
    EXPECT_EQ(matcher.matchCount(), 1);
    ASSERT_TRUE(matcher.create(repeated("(", 100) + "a" + repeated(")", 100), "a"));
    // Groups are numbered by their opening bracket, so number 100 is the innermost.
    EXPECT_EQ(matcher.subMatchText(1, 100), "a");
    // The upper count may exceed the subject's length; one greedy match takes all 100 digits.
    ASSERT_TRUE(matcher.create("\\d{1,1500}", QByteArray(100, '1')));
    EXPECT_EQ(matcher.matchText(1), QByteArray(100, '1'));
    // A long path of states that consume nothing: whether it fits the stack budget depends on the
    // build's frame sizes, but it either matches or fails quietly.
    if (matcher.create("(){999}", "a"))
        EXPECT_EQ(matcher.matchCount(), 2);
    else
        expectNothingMatched(matcher);
}

// Backtracking recurses once per character it keeps and retries every way of splitting the
// subject; a subject as long as a field takes (32,767 characters) must neither overflow the
// stack nor hold the caller for long.
TEST(PatternMatcherTest, RunsBeyondTheBudgetFailQuietly)
{
    // The first two patterns would match this subject, but the run takes too many steps deep in
    // one match, so create reports failure rather than a partial result.
    const QByteArray longDigits(32767, '7');
    // In the cases of 40 characters the required last letter is missing, so all splits are tried:
    // 40 letters divide into runs in 2 to the power 39 ways. For ".*x" the cost comes from
    // starting again at each position, about 537 million steps. The last two put the repetition
    // inside a lookahead, which has to count towards the budget as well.
    const struct {
        const char *pattern;
        QByteArray subject;
    } cases[] = {
        {"\\d+", longDigits},
        {"^(?:7|8)*$", longDigits},
        {".*x", longDigits},
        {"(a*)*b", QByteArray(40, 'a')},
        {"(x+x+)+y", QByteArray(40, 'x')},
        {"(a*)*\\1b", QByteArray(40, 'a')},
        {"(?=(a*)*b)", QByteArray(40, 'a')},
        {"(?!(a|aa)*b)c", QByteArray(40, 'a')},
    };
    PatternMatcher matcher;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_FALSE(matcher.create(c.pattern, c.subject));
        expectNothingMatched(matcher);
    }
}

TEST(PatternMatcherTest, FieldLongSubjectsWithinTheBudget)
{
    // 2,730 lines of 12 bytes make 32,760, just below the longest subject used above. Many short
    // matches fit the budget where one long match does not.
    const QByteArray lines = repeated("13812345678\n", 2730);
    PatternMatcher matcher;
    // "138" uses up the fixed part of the pattern and the remaining 8 digits are the most that
    // {4,8} allows, so each line matches whole.
    ASSERT_TRUE(matcher.create("^1[34578][0-9]\\d{4,8}$", lines));
    EXPECT_EQ(matcher.matchCount(), 2730);
    EXPECT_EQ(matcher.matchText(2730), "13812345678");

    const QByteArray digits(32767, '7');
    ASSERT_TRUE(matcher.create("\\d{1,100}", digits));
    // 327 matches of 100 digits cover 32,700, and the remaining 67 form the last one, giving 328.
    EXPECT_EQ(matcher.matchCount(), 328);
    EXPECT_EQ(matcher.replace("x"), QByteArray(328, 'x'));
}
} // namespace

#include "account/PatternMatcher.h"
#include "connection/Gbk.h"
#include "support/Printers.h"

#include <gtest/gtest.h>

namespace {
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
    EXPECT_EQ(matcher.matchText(4), "");
    EXPECT_EQ(matcher.matchText(0), "");

    ASSERT_TRUE(matcher.create("[0-9]+", "a1 b22 c333", {.global = false}));
    EXPECT_EQ(matcher.matchCount(), 1);
    EXPECT_EQ(matcher.matchText(1), "1");
    EXPECT_EQ(matcher.matchText(2), "");
}

TEST(PatternMatcherTest, NoMatchIsAnEmptyListNotAFailure)
{
    PatternMatcher matcher;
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
    EXPECT_EQ(matcher.subMatchCount(), 2);
    EXPECT_EQ(matcher.subMatchText(1, 1), "a");
    EXPECT_EQ(matcher.subMatchText(3, 2), "333");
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
    EXPECT_EQ(matcher.replace("$2$1"), "21-43-5");
    ASSERT_TRUE(matcher.create("\\d", "12-34", {.global = false}));
    EXPECT_EQ(matcher.replace("#"), "#2-34");
}

TEST(PatternMatcherTest, CaseAndLineFlags)
{
    PatternMatcher matcher;
    ASSERT_TRUE(matcher.create("abc", "ABC abc"));
    EXPECT_EQ(matcher.matchCount(), 2);
    ASSERT_TRUE(matcher.create("abc", "ABC abc", {.caseSensitive = true}));
    EXPECT_EQ(matcher.matchCount(), 1);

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
    ASSERT_TRUE(matcher.create("\\d", "1"));
    for (const char *pattern : {"(", "[a-", "a{2,1}", "*"}) {
        SCOPED_TRACE(pattern);
        EXPECT_FALSE(matcher.create(pattern, "((( [a- aa *"));
        EXPECT_EQ(matcher.matchText(1), "");
        EXPECT_EQ(matcher.matchCount(), 0);
        EXPECT_EQ(matcher.subMatchCount(), 0);
        EXPECT_EQ(matcher.replace("x"), "");
        EXPECT_EQ(matcher.patternText(), pattern);
    }
}
} // namespace

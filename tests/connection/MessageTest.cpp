#include "connection/Message.h"
#include "connection/Gbk.h"
#include "support/Pieces.h"

#include <gtest/gtest.h>

namespace {

QByteArray gbk(const char *utf8)
{
    return gbkText(utf8);
}

// One chunk and the complete list of fields expected from it, so a surplus field fails the case as
// much as a missing one.
struct SplitCase {
    const char *name;
    QByteArray chunk;
    QList<QByteArray> fields;
};

TEST(ReplySplitting, FollowsTheFieldRules)
{
    // A search for the plain byte 0x7C would cut this character in two and give "a", "\xB1", "b",
    // "c" instead of three fields.
    const QByteArray lead = QByteArray("\xB1\x7C", 2); // a GBK character whose second byte is "|"
    // The chunks with a zero byte state their length, since a QByteArray made from a bare literal
    // ends at the first zero: "a|b\0|c" is 6 bytes, of which the splitter reads the first 3.
    const SplitCase cases[] = {
        {"empty text has no fields", "", {}},
        {"text before the first separator is field 1", "|a", {"", "a"}},
        {"two separators enclose an empty field", "a||b", {"a", "", "b"}},
        {"a trailing empty field is dropped", "a|", {"a"}},
        {"only the last empty field is dropped", "a||", {"a", ""}},
        {"screenshot with empty third field has two fields", gbk("截图|1|"), {gbk("截图"), "1"}},
        {"second byte 0x7C of a GBK character is no separator", "a|" + lead + "b|c", {"a", lead + "b", "c"}},
        {"a lone lead byte at the end stays in its field", "a|\x81", {"a", "\x81"}},
        {"cut at the first zero byte", QByteArray("a|b\0|c", 6), {"a", "b"}},
        {"a chunk that starts with a zero byte has no fields", QByteArray("\0a|b", 4), {}},
        {"two replies in one chunk read as one", gbk("重装|好消息|x|1"), {gbk("重装"), gbk("好消息"), "x", "1"}},
    };
    for (const SplitCase &c : cases) {
        const ReplyFields fields = ReplyFields::fromChunk(c.chunk);
        // The count has to match before the loop below uses it. A mismatch ends the whole test, so
        // later cases do not run.
        ASSERT_EQ(fields.count(), c.fields.size()) << c.name;
        for (qsizetype i = 0; i < c.fields.size(); ++i)
            EXPECT_EQ(fields.field(i + 1), c.fields[i]) << c.name << " field " << i + 1;
    }
}

TEST(ReplySplitting, MissingFieldsReadAsEmpty)
{
    // This reply has fields 1 and 2, so 3 lies past the end, and 0 and -1 lie before the start.
    const ReplyFields fields = ReplyFields::fromChunk(gbk("登录|登录成功！"));
    EXPECT_EQ(fields.field(3), QByteArray());
    EXPECT_EQ(fields.field(0), QByteArray());
    EXPECT_EQ(fields.field(-1), QByteArray());
}

TEST(ReplySplitting, SurvivesHostileChunks)
{
    // A megabyte of lead bytes holds no separator and stays one field. As many separators enclose
    // 1048577 empty fields, and dropping the last leaves 1048576.
    QByteArray leads(1 << 20, '\xFE');
    QByteArray separators(1 << 20, '|');
    EXPECT_EQ(ReplyFields::fromChunk(leads).count(), 1);
    EXPECT_EQ(ReplyFields::fromChunk(separators).count(), (1 << 20));
}

TEST(RequestJoining, BuildsExactBytes)
{
    EXPECT_EQ(joinMessage({gbk("管理"), "12345"}), QByteArray("\xB9\xDC\xC0\xED\x7C\x31\x32\x33\x34\x35", 10));
    EXPECT_EQ(joinMessage({gbk("登录"), "13800138000", "pass"}), gbk("登录") + "|13800138000|pass");
    EXPECT_EQ(joinMessage({"a", "", "b"}), "a||b");
    // Joining keeps a trailing empty field that splitting drops: {"a", ""} becomes "a|", which
    // reads back as {"a"}.
    EXPECT_EQ(joinMessage({"a", ""}), "a|");
    EXPECT_EQ(joinMessage({"a"}), "a");
}

TEST(PieceSplitting, KeepsLeadingAndInnerEmptyPiecesButNotTheTrailingOne)
{
    EXPECT_EQ(splitPieces("a<br>", "<br>"), (QList<QByteArray>{"a"}));
    EXPECT_EQ(splitPieces("<br>", "<br>"), (QList<QByteArray>{""}));
    EXPECT_EQ(splitPieces("a<br><br>b", "<br>"), (QList<QByteArray>{"a", "", "b"}));
    // The line break after a separator is not removed; it stays at the front of the next piece.
    EXPECT_EQ(splitPieces("a<br>\r\nb", "<br>"), (QList<QByteArray>{"a", "\r\nb"}));
    EXPECT_EQ(splitPieces("ab", "<br>"), (QList<QByteArray>{"ab"}));
    EXPECT_TRUE(splitPieces("", "<br>").isEmpty());
}

TEST(VersionNumber, ReadsTheLeadingInteger)
{
    // Leading spaces are skipped and reading stops at the first character that is no digit. Text
    // without a number gives 0, and 99999999999 is held at the largest int instead of wrapping
    // round.
    const std::pair<const char *, int> cases[] = {
        {"5", 5}, {"5abc", 5}, {"  6", 6}, {"abc", 0}, {"", 0}, {" ", 0}, {"-3", -3}, {"99999999999", 2147483647},
    };
    for (const auto &[text, value] : cases)
        EXPECT_EQ(leadingInteger(text), value) << text;
}

TEST(GbkCodec, IsAvailableAndMapsTheEuroSign)
{
    ASSERT_TRUE(gbkAvailable());
    EXPECT_EQ(toGbk(QStringLiteral("登录")), QByteArray("\xB5\xC7\xC2\xBC", 4));
    EXPECT_EQ(fromGbk(QByteArray("\x80", 1)), QString(QChar(0x20AC)));
    EXPECT_EQ(toGbk(QString(QChar(0x0E01))), "?"); // unmappable
}

TEST(GbkCodec, DecodesALeadByteWithoutItsSecondByteAsReplacement)
{
    const QChar replacement(0xFFFD);
    // The bytes 81 30 81 could begin a four-byte GB18030 character, but here they are read as a
    // lone lead byte, "0" and another lone lead byte. The literal "A\x81" "B" is written in two
    // parts because B is a hex digit and would otherwise extend the escape.
    const std::pair<QByteArray, QString> cases[] = {
        // At the end of the text: lowest and highest lead byte, after ASCII, after a whole character.
        {"\x81", QString(replacement)},
        {"\xFE", QString(replacement)},
        {"A\x81", QStringLiteral("A") + replacement},
        {"\xC4\xE3\xC4", QStringLiteral("你") + replacement},
        // Inside the text, as before: the lead byte alone is replaced, the next byte stays.
        {"\x81 ", replacement + QStringLiteral(" ")},
        {"\x81\x30\x81", replacement + QStringLiteral("0") + replacement},
        // Whole characters and single bytes keep their mappings.
        {"", QString()},
        {"A\x81"
         "B",
         QStringLiteral("A丅")},
        {"\xC4\xE3", QStringLiteral("你")},
        {"\x80", QString(QChar(0x20AC))},
        {"\xFF", QString(QChar(0xF8F5))},
        {"a\xA1\xA1", QStringLiteral("a\u3000")},
    };
    GbkCodec codec; // one codec for all: an unfinished character must not spill into the next text
    for (const auto &[bytes, text] : cases) {
        EXPECT_EQ(fromGbk(bytes), text) << bytes.toHex().constData();
        EXPECT_EQ(codec.decode(bytes), text) << bytes.toHex().constData();
    }
}

} // namespace

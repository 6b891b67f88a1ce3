/*
 * Checks md5Text() against known digests: of the text's bytes as they are or turned from GBK into
 * UTF-8 first, in lower or upper case, and whole or short.
 */
#include "identity/TextDigest.h"
#include "connection/Gbk.h"

#include <gtest/gtest.h>

namespace {

struct DigestCase {
    QByteArray text;
    bool convertToUtf8;
    bool upperCase;
    bool shortForm;
    QByteArray expected;
};

TEST(TextDigest, GivesTheMd5InTheAskedForm)
{
    const QByteArray chinese = gbkText("中文"); // 0xD6D0 0xCEC4 in GBK
    // The short form is the middle 16 of the 32 digits, without the first and last 8. Conversion
    // leaves abc unchanged, so its digest is the same either way.
    const DigestCase cases[] = {
        {"abc", false, false, false, "900150983cd24fb0d6963f7d28e17f72"},
        {"abc", false, true, false, "900150983CD24FB0D6963F7D28E17F72"},
        {"abc", false, false, true, "3cd24fb0d6963f7d"},
        {"abc", false, true, true, "3CD24FB0D6963F7D"},
        {"", false, true, false, "D41D8CD98F00B204E9800998ECF8427E"},
        {"", false, true, true, "8F00B204E9800998"},
        {chinese, false, false, false, "bcce109775e8e1972e9f5fcda3e12895"},
        {chinese, true, false, false, "a7bac2239fcdcb3a067903d8077c4a07"},
        {"abc", true, false, false, "900150983cd24fb0d6963f7d28e17f72"},
        // An unfinished character at the end: its lead byte as is, or U+FFFD (EF BF BD) in UTF-8.
        {chinese + '\xC4', false, false, false, "7bc5fb87e9afa4cbab4ca76581056a58"},
        {chinese + '\xC4', true, false, false, "0e671a885b1d4a2b26f9128846ecce73"},
    };
    for (const DigestCase &c : cases) {
        // The text is printed as hex because GBK bytes need not be valid UTF-8.
        EXPECT_EQ(md5Text(c.text, c.convertToUtf8, c.upperCase, c.shortForm), c.expected)
            << c.text.toHex().constData() << " utf8=" << c.convertToUtf8 << " upper=" << c.upperCase
            << " short=" << c.shortForm;
    }
}

} // namespace

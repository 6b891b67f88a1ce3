/*
 * Checks the verdicts on registration entries with a table: each row starts from entries that
 * pass, applies a change and names the fault expected. The entries are GBK bytes, so the setters
 * convert their UTF-8 literals before storing them. A second test calls the checks of single
 * fields with texts that fill a field to its limit. Each test keeps one matcher throughout, so
 * anything a match left behind in it would show in a later verdict.
 */
#include "account/EntryChecks.h"
#include "account/PatternMatcher.h"
#include "connection/Gbk.h"
#include "support/Printers.h"

#include <gtest/gtest.h>

// Found by argument lookup, so beside EntryFault.
static void PrintTo(EntryFault fault, std::ostream *out)
{
    *out << "EntryFault " << static_cast<int>(fault);
}

namespace {
// Entries that pass every check; each row changes one of them.
RegistrationEntries validEntries()
{
    // Phone, code, password and confirmation, in that order; the last two are equal so that the
    // confirmation passes as well.
    return {"13812345678", "123456", "abc123", "abc123"};
}

struct CheckCase {
    const char *name;
    // A plain function pointer, so a row's lambda can't capture anything; whatever it needs must
    // be written inside it.
    void (*change)(RegistrationEntries &);
    // The one fault reported, even where the change spoils several entries.
    EntryFault fault;
};

void setPhone(RegistrationEntries &e, const char *utf8)
{
    e.phone = gbkText(utf8);
}
void setCode(RegistrationEntries &e, const char *utf8)
{
    e.code = gbkText(utf8);
}
void setPasswords(RegistrationEntries &e, const char *utf8)
{
    // Both get the same bytes, so a row about the password never differs in its confirmation too.
    // Without this, "password of 14" could not expect None.
    e.password = e.confirmation = gbkText(utf8);
}

// Together the rows fix the accepted forms: a phone number is 11 ASCII digits beginning 13, 14,
// 15, 17 or 18, a code is 6 digits, and a password is 6 to 14 ASCII letters or digits. The edges
// are tried from both sides: passwords of 6 and 14 pass, those of 5 and 15 don't. A line break is
// a fault wherever it stands, even when one of the lines would pass alone, as in "13812345678\n".
const CheckCase cases[] = {
    {"valid", [](RegistrationEntries &) {}, EntryFault::None},
    {"phone 13", [](RegistrationEntries &e) { setPhone(e, "13000000000"); }, EntryFault::None},
    {"phone 14", [](RegistrationEntries &e) { setPhone(e, "14999999999"); }, EntryFault::None},
    {"phone 15", [](RegistrationEntries &e) { setPhone(e, "15012345678"); }, EntryFault::None},
    {"phone 17", [](RegistrationEntries &e) { setPhone(e, "17012345678"); }, EntryFault::None},
    {"phone 18", [](RegistrationEntries &e) { setPhone(e, "18012345678"); }, EntryFault::None},
    {"phone of 10 digits", [](RegistrationEntries &e) { setPhone(e, "1381234567"); }, EntryFault::Phone},
    {"phone of 7 digits", [](RegistrationEntries &e) { setPhone(e, "1381234"); }, EntryFault::Phone},
    {"phone of 12 digits", [](RegistrationEntries &e) { setPhone(e, "138123456789"); }, EntryFault::Phone},
    {"second digit 0", [](RegistrationEntries &e) { setPhone(e, "10012345678"); }, EntryFault::Phone},
    {"second digit 1", [](RegistrationEntries &e) { setPhone(e, "11012345678"); }, EntryFault::Phone},
    {"second digit 2", [](RegistrationEntries &e) { setPhone(e, "12012345678"); }, EntryFault::Phone},
    {"second digit 6", [](RegistrationEntries &e) { setPhone(e, "16012345678"); }, EntryFault::Phone},
    {"second digit 9", [](RegistrationEntries &e) { setPhone(e, "19012345678"); }, EntryFault::Phone},
    {"first digit 2", [](RegistrationEntries &e) { setPhone(e, "23812345678"); }, EntryFault::Phone},
    {"phone with a letter", [](RegistrationEntries &e) { setPhone(e, "1381234567a"); }, EntryFault::Phone},
    {"phone in full-width digits", [](RegistrationEntries &e) { setPhone(e, "１３８１２３４５６７８"); },
     EntryFault::Phone},
    {"phone hint", [](RegistrationEntries &e) { setPhone(e, "手机号码"); }, EntryFault::Phone},
    {"phone after a line", [](RegistrationEntries &e) { setPhone(e, "x\r\n13812345678"); }, EntryFault::Phone},
    {"phone before a line", [](RegistrationEntries &e) { setPhone(e, "13812345678\n|injected|field"); },
     EntryFault::Phone},
    {"phone between carriage returns", [](RegistrationEntries &e) { setPhone(e, "\r13812345678\r"); },
     EntryFault::Phone},
    {"phone on a line of its own", [](RegistrationEntries &e) { setPhone(e, "13812345678\n"); }, EntryFault::Phone},
    {"code hint", [](RegistrationEntries &e) { setCode(e, "验证码"); }, EntryFault::Code},
    {"code of 5 digits", [](RegistrationEntries &e) { setCode(e, "12345"); }, EntryFault::Code},
    {"code of 7 digits", [](RegistrationEntries &e) { setCode(e, "1234567"); }, EntryFault::Code},
    {"code with a letter", [](RegistrationEntries &e) { setCode(e, "12a456"); }, EntryFault::Code},
    {"code after a line", [](RegistrationEntries &e) { setCode(e, "x\r\n123456"); }, EntryFault::Code},
    {"code before a line", [](RegistrationEntries &e) { setCode(e, "123456\nx"); }, EntryFault::Code},
    {"password hint", [](RegistrationEntries &e) { setPasswords(e, "密码"); }, EntryFault::Password},
    {"password of 5", [](RegistrationEntries &e) { setPasswords(e, "abc12"); }, EntryFault::Password},
    {"password of 6", [](RegistrationEntries &e) { setPasswords(e, "abc123"); }, EntryFault::None},
    {"password of 14", [](RegistrationEntries &e) { setPasswords(e, "abcdefgh123456"); }, EntryFault::None},
    {"password of 15", [](RegistrationEntries &e) { setPasswords(e, "abcdefgh1234567"); }, EntryFault::Password},
    {"password in mixed case", [](RegistrationEntries &e) { setPasswords(e, "AbCdEf12"); }, EntryFault::None},
    {"password with a space", [](RegistrationEntries &e) { setPasswords(e, "abc 123"); }, EntryFault::Password},
    {"password with punctuation", [](RegistrationEntries &e) { setPasswords(e, "abc123!"); }, EntryFault::Password},
    {"password with a non-ASCII letter", [](RegistrationEntries &e) { setPasswords(e, "abcé123"); },
     EntryFault::Password},
    {"password with a Chinese character", [](RegistrationEntries &e) { setPasswords(e, "abc张123"); },
     EntryFault::Password},
    {"password after a line", [](RegistrationEntries &e) { setPasswords(e, "!\r\nabc123"); }, EntryFault::Password},
    {"password before a line", [](RegistrationEntries &e) { setPasswords(e, "abc123\r!"); }, EntryFault::Password},
    {"confirmation differing in case", [](RegistrationEntries &e) { e.confirmation = "Abc123"; },
     EntryFault::Confirmation},
    {"confirmation hint", [](RegistrationEntries &e) { e.confirmation = gbkText("确认密码"); },
     EntryFault::Confirmation},
    {"bad phone and bad code",
     [](RegistrationEntries &e) {
         // One digit is too short for either entry, so both are bad; expecting Phone shows that
         // the phone is judged before the code.
         setPhone(e, "1");
         setCode(e, "1");
     },
     EntryFault::Phone},
    {"bad code and bad password",
     [](RegistrationEntries &e) {
         // The password and its confirmation agree here, which leaves two faults, code and
         // password, and the code has to win.
         setCode(e, "1");
         setPasswords(e, "!");
     },
     EntryFault::Code},
    {"bad password and bad confirmation",
     [](RegistrationEntries &e) {
         // Set directly so that the two differ: "!" fails the password's own check and "?" doesn't
         // match it. Expecting Password shows that the confirmation is judged last.
         e.password = "!";
         e.confirmation = "?";
     },
     EntryFault::Password},
};

TEST(EntryChecksTest, FirstFaultInFixedOrder)
{
    PatternMatcher matcher; // one matcher serves every check
    for (const CheckCase &c : cases) {
        // Adds the row's name to a failure message; the loop goes on after a failed row, so
        // several rows can be reported in one run.
        SCOPED_TRACE(c.name);
        // Fresh entries for each row, so that no change carries over into the next.
        RegistrationEntries entries = validEntries();
        c.change(entries);
        EXPECT_EQ(firstRegistrationFault(matcher, entries), c.fault);
    }
}

// A field holds up to 32,767 characters; a long text is judged whole and at once.
TEST(EntryChecksTest, FieldLongTextsAreJudgedWhole)
{
    constexpr qsizetype fieldLimit = 32767;
    // Repeats the unit as often as it fits whole. "13812345678\n" has 12 bytes, so it goes in 2730
    // times and gives 32760 bytes; one more would pass the limit. The unit must not be empty, or
    // the loop would never end.
    const auto filled = [](const QByteArray &unit) {
        QByteArray text;
        while (text.size() + unit.size() <= fieldLimit)
            text += unit;
        return text;
    };
    PatternMatcher matcher;
    // Each line would pass by itself, so this fails only if the text is judged as a whole and not
    // line by line.
    EXPECT_FALSE(phoneNumberPasses(matcher, filled("13812345678\n")));
    // The limit's worth of digits with no line break, so there is no short line to match either.
    EXPECT_FALSE(phoneNumberPasses(matcher, QByteArray(fieldLimit, '1')));
    EXPECT_FALSE(smsCodePasses(matcher, filled("123456\r\n")));
    EXPECT_FALSE(passwordPasses(matcher, filled("abc123\n")));
    // Two-byte characters: the unit has 4 bytes in GBK and goes in 8191 times, 32764 bytes in all.
    EXPECT_FALSE(passwordPasses(matcher, filled(gbkText("密码"))));
    // The matcher still works after the long runs.
    EXPECT_TRUE(phoneNumberPasses(matcher, "13812345678"));
}
} // namespace

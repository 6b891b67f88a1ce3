// The registration entries as the user typed or pasted them (GBK; long and multi-line texts too):
// each check on the whole input, then the four checks in their order on the input cut at tabs.
// On one line, each check passes exactly the texts its rule describes.
#include "FuzzSupport.h"

#include "account/EntryChecks.h"
#include "account/PatternMatcher.h"
#include "connection/Gbk.h"

#include <QList>
#include <QString>

#include <algorithm>

namespace {

// Compares with the ASCII range because QChar::isDigit would also accept digits of other scripts,
// such as the full-width ones GBK can encode.
bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool isAsciiLetterOrDigit(QChar c)
{
    return isAsciiDigit(c) || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// The Unicode line and paragraph separators count as breaks beside CR and LF; a text holding one
// is left out of the exact comparison.
bool isOneLine(const QString &text)
{
    return std::none_of(text.begin(), text.end(),
                        [](QChar c) { return c == u'\n' || c == u'\r' || c == QChar(0x2028) || c == QChar(0x2029); });
}

// "1", one of 3 4 5 7 8, then nine digits.
bool isPhoneNumber(const QString &text)
{
    // The length test comes first and guards the indexing: a shorter text stops here, before
    // text[1] or begin() + 2 is reached. 13800138000 passes, 12800138000 fails at its second
    // digit.
    return text.size() == 11 && text[0] == u'1' && QStringView(u"34578").contains(text[1])
           && std::all_of(text.begin() + 2, text.end(), isAsciiDigit);
}

bool isSmsCode(const QString &text)
{
    return text.size() == 6 && std::all_of(text.begin(), text.end(), isAsciiDigit);
}

bool isPassword(const QString &text)
{
    return text.size() >= 6 && text.size() <= 14 && std::all_of(text.begin(), text.end(), isAsciiLetterOrDigit);
}

void checkWholeText(PatternMatcher &matcher, const QByteArray &entry)
{
    // The checks run before the one-line test, so multi-line input reaches the matcher too; only
    // its results go uncompared.
    const bool phone = phoneNumberPasses(matcher, entry);
    const bool code = smsCodePasses(matcher, entry);
    const bool password = passwordPasses(matcher, entry);
    require(confirmationPasses(entry, entry), "an entry confirms itself");
    const QString text = fromGbk(entry);
    if (!isOneLine(text))
        return;
    require(phone == isPhoneNumber(text), "the phone check passes exactly the phone numbers");
    require(code == isSmsCode(text), "the code check passes exactly six digits");
    require(password == isPassword(text), "the password check passes exactly 6 to 14 ASCII letters and digits");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray input = bytesOf(data, size);
    PatternMatcher matcher;
    checkWholeText(matcher, input);

    // value() gives an empty array for a part that is not there, so input with fewer than three
    // tabs still fills the entries: "a\tb" leaves password and confirmation empty. Parts after the
    // fourth are ignored.
    const QList<QByteArray> parts = input.split('\t');
    const RegistrationEntries entries{parts.value(0), parts.value(1), parts.value(2), parts.value(3)};
    const EntryFault fault = firstRegistrationFault(matcher, entries);
    EntryFault expected = EntryFault::None;
    if (!phoneNumberPasses(matcher, entries.phone))
        expected = EntryFault::Phone;
    else if (!smsCodePasses(matcher, entries.code))
        expected = EntryFault::Code;
    else if (!passwordPasses(matcher, entries.password))
        expected = EntryFault::Password;
    else if (!confirmationPasses(entries.password, entries.confirmation))
        expected = EntryFault::Confirmation;
    require(fault == expected, "the first failing check, in the order phone, code, password, confirmation");
    // Holds both ways: a fault must have a text, and None must have an empty one.
    require(!faultMessage(fault).isEmpty() == (fault != EntryFault::None), "every failed check has its message");
    return 0;
}

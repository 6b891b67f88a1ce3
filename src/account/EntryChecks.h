#pragma once

#include <QByteArray>
#include <QString>

class PatternMatcher;

// The registration entries, as the fields hold them, in GBK.
struct RegistrationEntries {
    QByteArray phone;
    QByteArray code;
    QByteArray password;
    QByteArray confirmation;
};

// The checks in their fixed order; None when every check passes.
enum class EntryFault { None, Phone, Code, Password, Confirmation };

// Each check judges the whole text: a line break anywhere fails it.
// "1", one of 3 4 5 7 8, then nine digits.
bool phoneNumberPasses(PatternMatcher &matcher, const QByteArray &phone);
// Six digits.
bool smsCodePasses(PatternMatcher &matcher, const QByteArray &code);
// Six to fourteen ASCII letters and digits.
bool passwordPasses(PatternMatcher &matcher, const QByteArray &password);
// The same bytes as the password.
bool confirmationPasses(const QByteArray &password, const QByteArray &confirmation);

// The first check that fails; the later ones are not made.
EntryFault firstRegistrationFault(PatternMatcher &matcher, const RegistrationEntries &entries);
// The message shown for a failed check.
QString faultMessage(EntryFault fault);

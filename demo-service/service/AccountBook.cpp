/*
 * Keeps accounts and registration codes in two hashes keyed by phone number, both in memory. A new
 * user first gets a code from requestCode and then hands it to registerAccount, which stores the
 * account through addAccount. Time comes from the clock in the shared rules, which are held by
 * reference and so must outlive this object.
 */
#include "AccountBook.h"

#include <QRandomGenerator>

AccountBook::AccountBook(const DemoRules &rules)
    : rules_(rules)
{
}

void AccountBook::addAccount(const QString &phone, const QString &password)
{
    // An insert for a phone that is already present replaces its password.
    passwords_.insert(phone, PasswordHash::of(password));
}

bool AccountBook::isRegistered(const QString &phone) const
{
    return passwords_.contains(phone);
}

AccountBook::Login AccountBook::checkLogin(const QString &phone, const QString &password) const
{
    const auto found = passwords_.constFind(phone);
    if (found == passwords_.constEnd())
        return Login::UnknownPhone;
    return found->matches(password) ? Login::Accepted : Login::WrongPassword;
}

AccountBook::CodeRequest AccountBook::requestCode(const QString &phone, QString *code)
{
    if (isRegistered(phone))
        return CodeRequest::AlreadyRegistered;
    const QDateTime now = rules_.clock();
    const auto previous = codes_.constFind(phone);
    // With an interval of 60 seconds, a request 59 seconds after the last is refused and one at 60
    // is served; its code then replaces the older one.
    if (previous != codes_.constEnd() && previous->issuedAt.secsTo(now) < rules_.smsIntervalSeconds)
        return CodeRequest::TooSoon;
    *code = QStringLiteral("%1").arg(QRandomGenerator::system()->bounded(1000000), 6, 10, QLatin1Char('0'));
    codes_.insert(phone, {*code, now});
    return CodeRequest::Issued;
}

AccountBook::Registration AccountBook::registerAccount(const QString &phone, const QString &code,
                                                       const QString &password)
{
    if (isRegistered(phone))
        return Registration::AlreadyRegistered;
    const auto issued = codes_.constFind(phone);
    if (issued == codes_.constEnd() || issued->code != code)
        return Registration::WrongCode;
    // With 10 minutes the limit is 600 seconds: a code aged 599 still registers, one aged 600 does
    // not.
    if (issued->issuedAt.secsTo(rules_.clock()) >= rules_.smsValidMinutes * 60)
        return Registration::CodeExpired;
    // This invalidates `issued`, so it comes after the last use of that iterator.
    codes_.remove(phone);
    addAccount(phone, password);
    return Registration::Registered;
}

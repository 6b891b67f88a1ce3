#pragma once

#include <QString>

// A password in the user's credential store (Windows), where a program that connects to the target
// finds it: kept for this logon session only and marked as this client's, so that a credential the
// user keeps for the same target is never replaced or removed.

// Stores the user name and password for the target (such as "TERMSRV/10.1.2.3"), in place of one
// this client stored before. False when the store holds the user's own credential for the target
// (left as it is) or refuses the write.
bool storeSessionCredential(const QString &target, const QString &user, const QString &password);

// Removes the target's credential when it is one this client stored.
void removeSessionCredential(const QString &target);

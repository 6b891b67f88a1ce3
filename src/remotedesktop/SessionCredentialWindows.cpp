#include "remotedesktop/SessionCredential.h"

#include <windows.h>
#include <wincred.h>

#include <string>
#include <string_view>

namespace {
// The comment that marks the credentials this client writes.
constexpr std::wstring_view ownComment = L"dialvps: removed when the client ends";

enum class Holder { nobody, thisClient, someoneElse };

Holder holderOf(const std::wstring &target)
{
    PCREDENTIALW held = nullptr;
    if (!CredReadW(target.c_str(), CRED_TYPE_DOMAIN_PASSWORD, 0, &held))
        return GetLastError() == ERROR_NOT_FOUND ? Holder::nobody : Holder::someoneElse;
    const bool ours = held->Comment && held->Comment == ownComment;
    CredFree(held);
    return ours ? Holder::thisClient : Holder::someoneElse;
}
} // namespace

bool storeSessionCredential(const QString &target, const QString &user, const QString &password)
{
    std::wstring targetName = target.toStdWString();
    if (holderOf(targetName) == Holder::someoneElse)
        return false;
    std::wstring userName = user.toStdWString();
    std::wstring secret = password.toStdWString();
    std::wstring comment(ownComment);
    CREDENTIALW credential{};
    credential.Type = CRED_TYPE_DOMAIN_PASSWORD;
    credential.TargetName = targetName.data();
    credential.Comment = comment.data();
    // The password's UTF-16 code units, without a terminating zero.
    credential.CredentialBlobSize = DWORD(secret.size() * sizeof(wchar_t));
    credential.CredentialBlob = reinterpret_cast<LPBYTE>(secret.data());
    credential.Persist = CRED_PERSIST_SESSION;
    credential.UserName = userName.data();
    return CredWriteW(&credential, 0);
}

void removeSessionCredential(const QString &target)
{
    const std::wstring targetName = target.toStdWString();
    if (holderOf(targetName) == Holder::thisClient)
        CredDeleteW(targetName.c_str(), CRED_TYPE_DOMAIN_PASSWORD, 0);
}

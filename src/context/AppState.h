#pragma once
// context/: the state and services that every window shares, below the windows and above the wire.

#include <QByteArray>
#include <QString>

// The details of the activated server, as the last successful 管理 reply gave them (GBK bytes).
struct ServerDetails {
    QByteArray remoteAddress;
    QByteArray serverState;
    QByteArray adminPassword;
    QByteArray broadbandAccount;
    QByteArray broadbandPassword;
};

// The texts shared between windows. Texts that travel on the wire are kept as GBK bytes.
struct AppState {
    QByteArray currentAccount;
    ServerDetails serverDetails;
    QByteArray catalogueRows;
    QString noticeTitle;
    QString noticeText;
    int programVersion = 0;
};

#pragma once

#include <QDateTime>

#include <functional>

// The service's clock; tests replace it to move time forward.
using DemoClock = std::function<QDateTime()>;

// The business rules of the demo service, with short demo values.
struct DemoRules {
    int leaseMinutes = 20;        // how long an activated server lives
    int reactivationMinutes = 30; // pause after expiry before the account may activate again
    int installSeconds = 20;      // how long a system installation takes
    int smsIntervalSeconds = 60;  // least time between two codes for one phone number
    int smsValidMinutes = 10;     // how long a code can be used to register
    int remoteDesktopPort = 0;    // when set, the port of every server's desktop: the demo's one shared desktop
    DemoClock clock = [] { return QDateTime::currentDateTime(); };
};

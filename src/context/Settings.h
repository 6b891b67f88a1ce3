#pragma once
// context/: the state and services that every window shares, below the windows and above the wire.

#include <QString>

// Run-time settings: compile-time defaults, overridden by environment variables of the same names.
struct Settings {
    QString serviceWebBase;  // DIALVPS_WEB_BASE
    QString siteLinkAddress; // DIALVPS_SITE_LINK

    static Settings fromEnvironment();
};

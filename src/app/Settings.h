#pragma once

#include <QString>

// Run-time settings: compile-time defaults, overridden by environment variables of the same names.
struct Settings {
    QString serviceWebBase;   // DIALVPS_WEB_BASE
    QString siteLinkAddress;  // DIALVPS_SITE_LINK

    static Settings fromEnvironment();
};

// PEM file of extra certificate authorities that web requests trust besides the system's (DIALVPS_CA_FILE).
QString extraCaFile();

/*
 * Builds the settings from the environment; a variable that is unset or empty yields its
 * compile-time default, decoded as UTF-8.
 */
#include "context/Settings.h"

#include <QtGlobal>

namespace {
QString settingOr(const char *name, const char *fallback)
{
    const QString value = qEnvironmentVariable(name);
    return value.isEmpty() ? QString::fromUtf8(fallback) : value;
}
} // namespace

Settings Settings::fromEnvironment()
{
    return {settingOr("DIALVPS_WEB_BASE", DIALVPS_DEFAULT_WEB_BASE),
            settingOr("DIALVPS_SITE_LINK", DIALVPS_DEFAULT_SITE_LINK)};
}

#pragma once

#include <QString>

// The loopback address that this test executable alone uses (set by the test's build rule).
inline QString testHost()
{
    return QStringLiteral(DIALVPS_TEST_HOST);
}

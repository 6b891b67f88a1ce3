#pragma once

#include <QByteArray>

// The machine identifier of this computer: 16 upper-case hexadecimal characters, computed afresh.
QByteArray platformMachineCode();

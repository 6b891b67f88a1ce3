#include "identity/MachineCode.h"

QByteArray platformMachineCode()
{
    return {};
}

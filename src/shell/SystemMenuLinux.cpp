#include "shell/SystemMenu.h"

// Window managers keep their window menu to the frames they draw and their key bindings.
Qt::WindowFlags systemMenuFlags(bool)
{
    return {};
}

bool openSystemMenu(QWidget *)
{
    return false;
}

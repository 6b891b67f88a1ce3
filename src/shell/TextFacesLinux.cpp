#include "shell/TextFaces.h"

// Fontconfig already draws the text with the faces the desktop chose.
void useTextFaces(QFont &) {}

#pragma once

class QFont;

// Gives the windows' text font the faces that draw its Latin letters and its Chinese alike. On
// Windows the system's face has no Chinese and the GDI font database substitutes what it likes for
// the Latin beside the Chinese fallback (a serif face under Wine), so a CJK face that carries Latin
// leads the list; elsewhere the font is left as the system gives it.
void useTextFaces(QFont &font);

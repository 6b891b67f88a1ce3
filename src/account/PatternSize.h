#pragma once

#include <string_view>

// Whether the regular-expression engine can be given the pattern without running out of stack.
// Its parser recurses once per item and per group, and its matcher once per state it passes
// through, repetitions expanded; so the expanded size (each item times the repetition counts
// around it) and the nesting of groups are bounded. Counts are read here before the engine
// reads them, which it does without an overflow check. An over-estimate: classes, escapes and
// group kinds are recognised only as far as the bound needs.
bool patternFitsEngine(std::wstring_view pattern);

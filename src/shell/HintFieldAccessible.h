#pragma once

// Lets screen readers meet a hint field as an entry named by its hint, with no value while the
// hint stands in it, and a password field as a password field always, whose text is never read.
void installHintFieldAccessibility();

#include "app/RunningInstance.h"

// Nothing to mark: Debian's package manager replaces the files of a running program safely (the
// running one keeps its open files).
RunningInstanceMark::RunningInstanceMark() = default;
RunningInstanceMark::~RunningInstanceMark() = default;

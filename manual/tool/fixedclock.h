#pragma once
// The wall clock of the manual's run stands still at one moment, so that
// what the program shows of "now" (a journal's read time and the dates
// worked out from it) is the same in every build. Monotonic clocks, which
// timers and waits use, run as ever.

#include <QtGlobal>

namespace FixedClock {

// 25 December 2026, 10:00 UTC.
constexpr qint64 momentSeconds = 1798192800;

// True once the program's calls for the time of day get the fixed moment.
bool holds();

} // namespace FixedClock

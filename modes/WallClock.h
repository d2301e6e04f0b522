#pragma once
// The date as the gold rush sees it: seconds since the epoch, UTC, with the fraction. The rush's
// hour of rest is the game's only use of the wall clock, and it reads it here alone, so tests and
// tools can set the time. By default it is the system clock. Main thread only.

#include <functional>

class WallClock {
public:
    // Seconds since 1970-01-01 00:00:00 UTC, as the current source gives them.
    using Source = std::function<double()>;

    static double now();
    // From now on `now()` asks `source`; an empty source brings back the system clock.
    static void set(Source source);

private:
    static Source& current();
};

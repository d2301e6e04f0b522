/*
 * Gives the seconds since the epoch from a source that can be replaced, and from the system clock
 * while none is set.
 */
#include "modes/WallClock.h"

#include <chrono>

namespace {

double systemSeconds() {
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration<double>(sinceEpoch).count();
}

}  // namespace

WallClock::Source& WallClock::current() {
    static Source source;
    return source;
}

double WallClock::now() { return current() ? current()() : systemSeconds(); }

void WallClock::set(Source source) { current() = std::move(source); }

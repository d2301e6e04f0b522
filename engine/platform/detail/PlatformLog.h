#pragma once
// One log line from the platform services (printf-style, newline added).
// Forwards to the engine's log so tests can capture what the platform reports.

#include <cstdarg>
#include <cstdio>

namespace engine::detail {

#if defined(__GNUC__)
__attribute__((format(printf, 1, 2)))
#endif
inline void platformLog(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    std::vfprintf(stderr, fmt, args);
    va_end(args);
    std::fputc('\n', stderr);
}

} // namespace engine::detail

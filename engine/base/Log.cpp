/*
 * Formats one diagnostic line and hands it to the innermost live capture, or to stderr when there
 * is none.
 */
#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>

namespace engine {

namespace {
LogCapture* gCapture = nullptr;
}

void log(const char* fmt, ...) {
    char buffer[1024];
    va_list args;
    va_start(args, fmt);
    int n = std::vsnprintf(buffer, sizeof buffer, fmt, args);
    va_end(args);
    if (n < 0) return;
    // vsnprintf returns the untruncated length, so 1023 caps what is copied.
    std::string line(buffer, size_t(n) < sizeof buffer ? size_t(n) : sizeof buffer - 1);
    while (!line.empty() && line.back() == '\n') line.pop_back();
    if (gCapture) {
        gCapture->lines_.push_back(std::move(line));
        return;
    }
    std::fprintf(stderr, "%s\n", line.c_str());
}

LogCapture::LogCapture() : outer_(gCapture) { gCapture = this; }

// Captures must end in reverse order of creation, or gCapture points at a dead one.
LogCapture::~LogCapture() { gCapture = outer_; }

bool LogCapture::contains(const std::string& text) const {
    for (const std::string& line : lines_)
        if (line.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace engine

#pragma once
// One line of diagnostics for bad input from outside (a missing file, a damaged plist): printf-style,
// written to stderr with a trailing newline. Tests can capture the lines with a LogCapture.
// Lines carry no behaviour; nothing reads them back except tests. Main thread only.

#include <string>
#include <vector>

namespace engine {

// Formats and writes one line. A newline is added when the text does not end with one.
void log(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// While alive, collects every logged line (without its newline) instead of printing it.
// Captures nest: the innermost one receives the lines. Not copyable.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    // True when any captured line contains `text`.
    bool contains(const std::string& text) const;

private:
    friend void log(const char* fmt, ...);
    std::vector<std::string> lines_;
    LogCapture* outer_ = nullptr;
};

}  // namespace engine

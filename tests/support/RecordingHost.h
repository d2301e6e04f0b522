#pragma once
// A host for tests: shows nothing, records every host call in order with its exact arguments.
// While alive it is the current HostCalls (the one it replaced comes back when it is destroyed).

#include "bridge/HostCalls.h"

#include <ostream>
#include <string>
#include <vector>

namespace bridge::test {

// One host call as the host received it. Unused fields keep their defaults.
struct HostCall {
    std::string op;         // the host method's name: "showRateAndShareView", "share", ...
    int alpha = 0, red = 0, green = 0, blue = 0;  // setBackgroundColor
    std::string imagePath;  // share
    std::string text;       // share
    std::string url;        // openURL
    bool operator==(const HostCall&) const = default;
};
std::ostream& operator<<(std::ostream& out, const HostCall& call);

class RecordingHost final : public HostCalls {
public:
    RecordingHost();
    ~RecordingHost() override;
    RecordingHost(const RecordingHost&) = delete;
    RecordingHost& operator=(const RecordingHost&) = delete;

    void showRateAndShareView() override;
    void hideRateAndShareView() override;
    void setBackgroundColor(int alpha, int red, int green, int blue) override;
    void share(const std::string& imagePath, const std::string& text) override;
    void openURL(const std::string& url) override;

    // Every call so far, oldest first.
    const std::vector<HostCall>& calls() const { return calls_; }
    // The names of the calls, oldest first.
    std::vector<std::string> ops() const;
    void clear() { calls_.clear(); }

    // Builders of expected calls.
    static HostCall showRateAndShare() { return named("showRateAndShareView"); }
    static HostCall hideRateAndShare() { return named("hideRateAndShareView"); }
    static HostCall backgroundColor(int alpha, int red, int green, int blue);
    static HostCall shared(const std::string& imagePath, const std::string& text);
    static HostCall openedURL(const std::string& url);

private:
    static HostCall named(const char* op);

    std::vector<HostCall> calls_;
    HostCalls* previous_;  // borrowed: the host installed before this one
};

}  // namespace bridge::test

/*
 * Records host calls by building each one with the same static builders that tests use for their
 * expected values. A recorded call and an expected one therefore compare equal whenever their
 * arguments match, since fields a builder does not set keep the same defaults. The stream operator
 * turns a call into readable text for failure messages.
 */
#include "tests/support/RecordingHost.h"

namespace bridge::test {

std::ostream& operator<<(std::ostream& out, const HostCall& call) {
    out << call.op;
    // This name, underscore included, must match the one backgroundColor() sets, or the colour
    // would be left out. Alpha comes first: backgroundColor(255, 44, 62, 80) prints as
    // _setBackgroundColor(255, 44, 62, 80).
    if (call.op == "_setBackgroundColor") {
        out << "(" << call.alpha << ", " << call.red << ", " << call.green << ", " << call.blue << ")";
    } else if (call.op == "share") {
        out << "(\"" << call.imagePath << "\", \"" << call.text << "\")";
    } else if (call.op == "openURL") {
        out << "(\"" << call.url << "\")";
    }
    return out;
}

RecordingHost::RecordingHost() : previous_(&HostCalls::getInstance()) { HostCalls::setInstance(this); }

// Restores the earlier host without checking which is current, so nested hosts must be destroyed
// in reverse order of creation.
RecordingHost::~RecordingHost() { HostCalls::setInstance(previous_); }

void RecordingHost::showRateAndShareView() { calls_.push_back(showRateAndShare()); }

void RecordingHost::hideRateAndShareView() { calls_.push_back(hideRateAndShare()); }

void RecordingHost::setBackgroundColor(int alpha, int red, int green, int blue) {
    calls_.push_back(backgroundColor(alpha, red, green, blue));
}

void RecordingHost::share(const std::string& imagePath, const std::string& text) {
    calls_.push_back(shared(imagePath, text));
}

void RecordingHost::openURL(const std::string& url) { calls_.push_back(openedURL(url)); }

std::vector<std::string> RecordingHost::ops() const {
    std::vector<std::string> names;
    for (const HostCall& call : calls_) names.push_back(call.op);
    return names;
}

HostCall RecordingHost::named(const char* op) {
    HostCall call;
    call.op = op;
    return call;
}

HostCall RecordingHost::backgroundColor(int alpha, int red, int green, int blue) {
    HostCall call = named("_setBackgroundColor");
    call.alpha = alpha;
    call.red = red;
    call.green = green;
    call.blue = blue;
    return call;
}

HostCall RecordingHost::shared(const std::string& imagePath, const std::string& text) {
    HostCall call = named("share");
    call.imagePath = imagePath;
    call.text = text;
    return call;
}

HostCall RecordingHost::openedURL(const std::string& url) {
    HostCall call = named("openURL");
    call.url = url;
    return call;
}

}  // namespace bridge::test

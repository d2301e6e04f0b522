#include "bridge/HostCalls.h"

#include "engine/base/Log.h"

namespace {

// Where the calls go while no host is installed (a test without one, a tool): nowhere. The
// colours and the rate-and-share view only decorate; a share or an address the player asked for
// is named in the log, so its loss is not silent.
class NoHost final : public HostCalls {
public:
    void showRateAndShareView() override {}
    void hideRateAndShareView() override {}
    void setBackgroundColor(int, int, int, int) override {}
    void share(const std::string&, const std::string& text) override {
        engine::log("host: no host is installed; the share of \"%s\" goes nowhere", text.c_str());
    }
    void openURL(const std::string& url) override {
        engine::log("host: no host is installed; %s is not opened", url.c_str());
    }
};

HostCalls* installed = nullptr;  // borrowed: see setInstance

}  // namespace

HostCalls& HostCalls::getInstance() {
    if (installed != nullptr) return *installed;
    // Never destroyed: a scene ending during static destruction may still send its colour.
    static NoHost* const none = new NoHost();
    return *none;
}

void HostCalls::setInstance(HostCalls* host) { installed = host; }

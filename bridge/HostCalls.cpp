#include "bridge/HostCalls.h"

#include "bridge/desktop/DesktopHostCalls.h"

namespace {

HostCalls* installed = nullptr;  // borrowed: see setInstance

}  // namespace

HostCalls& HostCalls::getInstance() {
    if (installed != nullptr) return *installed;
    // Never destroyed: a scene ending during static destruction may still send its colour.
    static DesktopHostCalls* const desktop = new DesktopHostCalls();
    return *desktop;
}

void HostCalls::setInstance(HostCalls* host) { installed = host; }

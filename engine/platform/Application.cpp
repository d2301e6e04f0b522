/*
 * Registers the one application object and filters the host's calls, so that the game's hooks run
 * once for each real change of state.
 */
#include "engine/platform/Application.h"

#include <cassert>

namespace engine {

namespace {
Application* current = nullptr;
}

Application* Application::getInstance() { return current; }

Application::Application() {
    assert(!current && "an Application already exists: create exactly one delegate per process");
    current = this;
}

Application::~Application() {
    if (current == this) current = nullptr;
}

bool Application::launch() {
    if (!launchAttempted_) {
        // Set before the hook runs, so a failed launch is not tried again and a nested call cannot
        // start a second one.
        launchAttempted_ = true;
        launched_ = applicationDidFinishLaunching();
    }
    return launched_;
}

void Application::enterBackground() {
    if (!launched_ || inBackground_) return;
    inBackground_ = true;
    applicationDidEnterBackground();
}

void Application::enterForeground() {
    if (!launched_ || !inBackground_) return;
    inBackground_ = false;
    applicationWillEnterForeground();
}

} // namespace engine

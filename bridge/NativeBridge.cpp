#include "bridge/NativeBridge.h"

#include "bridge/HostCalls.h"
#include "engine/base/Log.h"
#include "engine/platform/SettingsStore.h"

NativeBridge& NativeBridge::getInstance() {
    // Never destroyed: scenes may still call it while the process ends.
    static NativeBridge* const shared = new NativeBridge();
    return *shared;
}

NativeBridge::~NativeBridge() = default;

// [SECTION] Operations

void NativeBridge::setBackgroundColor(const engine::Color4B& color) {
    HostCalls::getInstance().setBackgroundColor(color.a, color.r, color.g, color.b);
}

void NativeBridge::setModalLayerColor(const engine::Color4B& /*color*/) {}

void NativeBridge::hideModalLayerColor() {}

void NativeBridge::setShareAndRateVisible(bool visible) {
    if (visible) {
        HostCalls::getInstance().showRateAndShareView();
    } else {
        HostCalls::getInstance().hideRateAndShareView();
    }
}

void NativeBridge::didReachMaxLevel() {}

void NativeBridge::showOptions() {
    // The host may ask twice (two quick taps on its options control): the first panel stays
    // the only one, so every CANCEL has exactly one panel to close.
    if (building_ || isShowingOptions()) return;
    if (!builder_) {
        engine::log("options: no panel builder is registered; nothing shown");
        return;
    }
    auto state = std::make_shared<OptionsPanel::State>();
    building_ = true;
    engine::Node* node = builder_(OptionsPanel(state));
    building_ = false;
    if (node == nullptr) {
        engine::log("options: the panel could not be built");
        return;
    }
    state->node = node;
    optionsPanel_ = node;
    optionsState_ = std::move(state);
}

void NativeBridge::didCloseOption() { HostCalls::getInstance().showRateAndShareView(); }

void NativeBridge::openURL(const std::string& url) { HostCalls::getInstance().openURL(url); }

void NativeBridge::setAppVersionString(const std::string& version) {
    engine::SettingsStore& store = engine::SettingsStore::getInstance();
    store.setString(kAppVersionKey, version);
    store.flush();  // a failed flush logs and stays staged for the next one
}

// [SECTION] Options panel

void NativeBridge::setOptionsPanelBuilder(OptionsPanelBuilder builder) { builder_ = std::move(builder); }

void NativeBridge::forgetOptionsPanelIfGone() const {
    if (!optionsPanel_) return;
    if (optionsState_->open && optionsPanel_->isRunning()) return;
    optionsState_.reset();
    optionsPanel_.reset();
}

bool NativeBridge::isShowingOptions() const {
    forgetOptionsPanelIfGone();
    return optionsPanel_ != nullptr;
}

engine::Node* NativeBridge::getOptionsPanel() const {
    forgetOptionsPanelIfGone();
    return optionsPanel_.get();
}

bool NativeBridge::OptionsPanel::close() const {
    if (!state_->open) return false;
    state_->open = false;
    // The removal only autoreleases the node, so the button calling us stays alive to return.
    if (state_->node != nullptr) state_->node->removeFromParent();
    NativeBridge& bridge = getInstance();
    bridge.forgetOptionsPanelIfGone();
    bridge.didCloseOption();
    return true;
}

bool NativeBridge::OptionsPanel::leave() const {
    if (!state_->open) return false;
    state_->open = false;
    NativeBridge& bridge = getInstance();
    bridge.didCloseOption();
    bridge.forgetOptionsPanelIfGone();
    return true;
}

bool NativeBridge::OptionsPanel::isOpen() const { return state_->open; }

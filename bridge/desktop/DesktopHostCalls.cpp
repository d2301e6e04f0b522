/*
 * Answers the host calls with what a desktop process has: the director's clear colour, the log and
 * the clipboard, plus a key listener that stands in for the host's options control by calling
 * NativeBridge.
 */
#include "bridge/desktop/DesktopHostCalls.h"

#include <algorithm>
#include <cstdint>

#include "bridge/NativeBridge.h"
#include "engine/backend/Clipboard.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"

namespace {

// Clamps before narrowing, because the cast alone would wrap: 256 would become 0 and -1 would
// become 255.
uint8_t channel(int value) { return static_cast<uint8_t>(std::clamp(value, 0, 255)); }

}  // namespace

void DesktopHostCalls::setBackgroundColor(int alpha, int red, int green, int blue) {
    // Alpha arrives first in the host's order but goes last into Color4B.
    engine::Director::getInstance().setClearColor(
        engine::Color4B(channel(red), channel(green), channel(blue), channel(alpha)));
}

void DesktopHostCalls::share(const std::string& imagePath, const std::string& text) {
    engine::log("share: text \"%s\", picture \"%s\"", text.c_str(), imagePath.c_str());
    std::string whyNot;
    if (engine::backend::setClipboardText(text, &whyNot)) {
        engine::log("share: the text is on the clipboard");
    } else {
        engine::log("share: the text was not copied to the clipboard (%s)", whyNot.c_str());
    }
}

void DesktopHostCalls::installOptionsKey() {
    // A listener that is still registered is kept; a second one would call showOptions() twice for
    // one press.
    if (optionsKey_ && optionsKey_->isRegistered()) return;
    optionsKey_ = engine::EventListenerKeyboard::create();
    optionsKey_->onKeyPressed = [](engine::KeyCode key) {
        if (key == engine::KeyCode::KeyO) NativeBridge::getInstance().showOptions();
    };
    engine::Director::getInstance().getEventDispatcher().addEventListenerWithFixedPriority(optionsKey_.get(), 1);
}

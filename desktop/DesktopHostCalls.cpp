/*
 * Carries out host requests on the desktop: the background colour becomes the director's clear
 * colour, a link is written to the log, and shared text goes to the clipboard. The on-screen note
 * follows only a successful copy and removes itself when its actions end. The O key is passed to
 * the native bridge as a request for the options.
 */
#include "desktop/DesktopHostCalls.h"

#include <algorithm>
#include <cstdint>

#include "bridge/LocalizedString.h"
#include "bridge/NativeBridge.h"
#include "engine/actions/Actions.h"
#include "engine/backend/Clipboard.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"

namespace {

// Clamped before the cast, because the cast alone wraps: 256 would become 0 instead of 255.
uint8_t channel(int value) { return static_cast<uint8_t>(std::clamp(value, 0, 255)); }

// A phone shows its share sheet; the desktop says in a short note, near the bottom of the
// screen, that the text is ready to paste. A second share replaces the first note.
void showCopiedNote() {
    engine::Director& director = engine::Director::getInstance();
    engine::Scene* scene = director.getRunningScene();
    // With no running scene there is nothing to attach the note to; the text has been copied by
    // then, so only the note is skipped.
    if (!scene) return;
    constexpr float kPadX = 12.f, kPadY = 6.f, kFromBottom = 24.f, kShownSeconds = 1.6f, kFadeSeconds = 0.4f;
    constexpr int kAboveEverything = 10000;
    // A note lives for 2 seconds, so without this a quick second share would lay one note over
    // another.
    scene->removeChildByName(DesktopHostCalls::kCopiedNoteName);
    engine::Label* text = engine::Label::createWithSystemFont(
        LocalizedString::localizedString("Copied to the clipboard"), "", 13);
    // The note takes its size from the label, so a translation of another length keeps its
    // padding: a text 100 wide gives a note 124 wide.
    const engine::Size size = text->getContentSize();
    engine::LayerColor* note =
        engine::LayerColor::create(engine::Color4B(0, 0, 0, 200), size.width + 2 * kPadX, size.height + 2 * kPadY);
    // The fade runs on the note alone; cascading passes its opacity on to the label, which would
    // otherwise stay solid until removal.
    note->setCascadeOpacityEnabled(true);
    text->setAnchorPoint(engine::Vec2(0, 0));
    text->setPosition(kPadX, kPadY);
    note->addChild(text);
    const engine::Vec2 origin = director.getVisibleOrigin();
    const engine::Size visible = director.getVisibleSize();
    note->setPosition(origin.x + (visible.width - note->getContentSize().width) * 0.5f, origin.y + kFromBottom);
    note->setName(DesktopHostCalls::kCopiedNoteName);
    scene->addChild(note, kAboveEverything);
    // The order matters: removal comes last, once the note has faded.
    note->runAction(engine::Sequence::create({engine::DelayTime::create(kShownSeconds),
                                              engine::FadeOut::create(kFadeSeconds), engine::RemoveSelf::create()}));
}

}  // namespace

void DesktopHostCalls::setBackgroundColor(int alpha, int red, int green, int blue) {
    engine::Director::getInstance().setClearColor(
        engine::Color4B(channel(red), channel(green), channel(blue), channel(alpha)));
}

void DesktopHostCalls::openURL(const std::string& url) { engine::log("link: %s", url.c_str()); }

void DesktopHostCalls::share(const std::string& imagePath, const std::string& text) {
    engine::log("share: text \"%s\", picture \"%s\"", text.c_str(), imagePath.c_str());
    std::string whyNot;
    if (engine::backend::setClipboardText(text, &whyNot)) {
        engine::log("share: the text is on the clipboard");
        showCopiedNote();
    } else {
        engine::log("share: the text was not copied to the clipboard (%s)", whyNot.c_str());
    }
}

void DesktopHostCalls::installOptionsKey() {
    // A listener that is still registered is kept, so repeated calls do not make one key press ask
    // for the options twice. One that is no longer registered is replaced by a new one.
    if (optionsKey_ && optionsKey_->isRegistered()) return;
    optionsKey_ = engine::EventListenerKeyboard::create();
    optionsKey_->onKeyPressed = [](engine::KeyCode key) {
        if (key == engine::KeyCode::KeyO) NativeBridge::getInstance().showOptions();
    };
    engine::Director::getInstance().getEventDispatcher().addEventListenerWithFixedPriority(optionsKey_.get(), 1);
}

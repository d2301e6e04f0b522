/*
 * Runs the closing screen from a single touch counter. init puts the effects and the label in
 * place and registers a touch listener, whose end-of-touch call goes to didFinishTouch. That
 * method either swaps the label's text under a fade and counts the touch or, once the texts are
 * used up, calls leave to build the next scene. leaving_ is set only when a scene is in hand, so
 * after a failed attempt another touch tries again.
 */
#include "game/GameEndScene.h"

#include "core/SceneRoutes.h"
#include "ui/Utilities.h"
#include "bridge/LocalizedString.h"
#include "bridge/NativeBridge.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/TransitionFlipX.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/scene/Label.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "game/HelloWorld.h"

using namespace engine;

// The layer covers the whole window, while init centres its content in the visible part, which can
// be smaller and offset.
GameEndScene::GameEndScene(SceneFactory nextScene)
    : LayerColor(kLayerColor, Director::getInstance().getWinSize()), nextScene_(std::move(nextScene)) {}

GameEndScene::~GameEndScene() = default;

Scene* GameEndScene::createScene(SceneFactory nextScene) {
    // The layer is autoreleased before init, and adding it to the scene is what keeps it alive
    // past this frame.
    auto* layer = new GameEndScene(std::move(nextScene));
    layer->autorelease();
    layer->init();
    Scene* scene = Scene::create();
    scene->addChild(layer);
    return scene;
}

GameEndScene* GameEndScene::fromScene(Scene* scene) {
    if (!scene) return nullptr;
    // Looks at direct children only, which is where createScene puts the layer.
    for (Node* child : scene->getChildren())
        if (auto* layer = dynamic_cast<GameEndScene*>(child)) return layer;
    return nullptr;
}

std::string GameEndScene::textForTouchCount(int count) {
    switch (count) {
        case 0: return LocalizedString::localizedString("NO MORE\nLEVELS TO\nCOMPLETE, BUT YOU\n CAN KEEP\nON PLAYING.");
        case 1: return LocalizedString::localizedString("HOPE YOU\nENJOYED IT!");
        case 2: return LocalizedString::localizedString("DON'T FORGET\nTO TELL\nYOUR FRIENDS!");
        case 3: return LocalizedString::localizedString("THANK YOU\nFOR PLAYING");
        default: return "";
    }
}

bool GameEndScene::init() {
    Director& director = Director::getInstance();
    const Size visible = director.getVisibleSize();
    const Vec2 origin = director.getVisibleOrigin();
    const Vec2 middle(origin.x + visible.width * 0.5f, origin.y + visible.height * 0.5f);

    for (int i = 1; i <= kParticleEffects; ++i) {
        // A missing effect leaves the others and the text; the file names the log line.
        ParticleSystem* effect = ParticleSystem::create("res/nine_" + std::to_string(i) + ".plist");
        if (!effect) continue;
        effect->setScale(kParticleScale);
        effect->setAnchorPoint(Vec2(0.5f, 0.5f));
        effect->setPosition(middle);
        addChild(effect);
    }

    label_ = Label::createWithTTF(LocalizedString::localizedString("THE END"), Utilities::biryaniFont(),
                                  kLabelFontSize, Size(), TextHAlignment::HAlignCenter,
                                  TextVAlignment::VAlignCenter);
    label_->setTextColor(kLabelColor);
    label_->setAnchorPoint(Vec2(0.5f, 0.5f));
    label_->setPosition(middle);
    addChild(label_);

    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // Claiming the touch here is what makes the dispatcher deliver its end to onTouchEnded.
    listener->onTouchBegan = [](const Touch&) { return true; };
    // The listener goes with this layer, so `this` outlives every call.
    listener->onTouchEnded = [this](const Touch&) { didFinishTouch(); };
    director.getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, this);
    return true;
}

void GameEndScene::didFinishTouch() {
    if (leaving_) return;
    // The counter holds the touches already used: four touches find 0 to 3 and change the text,
    // the fifth finds 4 and leaves. It stays at 4 from then on, because this branch returns before
    // the increment.
    if (touchCount_ >= kTextTouches) {
        leave();
        return;
    }
    const std::string text = textForTouchCount(touchCount_);
    const bool firstFarewell = touchCount_ == 0;
    Label* label = label_;
    // A touch during the previous fade starts this one over; the newest text is the one shown.
    label->stopActionByTag(kTextActionTag);
    // The text is swapped at 0.3 s, when the label has faded out, and the whole sequence takes 0.3
    // + 0.2 + 0.3 = 0.8 s. The text is captured by value because touchCount_ has moved on by the
    // time the callback runs.
    Action* fade = Sequence::create({FadeOut::create(kFadeSeconds), CallFunc::create([label, text, firstFarewell] {
                                         label->setString(text);
                                         if (firstFarewell) label->setFontSize(kFarewellFontSize);
                                     }),
                                     DelayTime::create(kPauseSeconds), FadeIn::create(kFadeSeconds)});
    fade->setTag(kTextActionTag);
    label->runAction(fade);
    ++touchCount_;
}

void GameEndScene::leave() {
    // A supplied factory replaces the title route. If it returns null, the play screen is tried
    // next, not the route.
    Scene* next = nextScene_ ? nextScene_() : SceneRoutes::shared().create(SceneRoute::SceneRouteTitle);
    if (!next) {
        // The farewell says the player can keep on playing: without a title screen, do that
        // rather than leave the player on this screen for good.
        log("GameEndScene: no title screen could be built; going on to the play screen");
        next = HelloWorld::createScene();
    }
    if (!next) {
        log("GameEndScene: neither the title nor the play screen could be built; staying");
        return;
    }
    // Set before the flip starts, so touches during its one second cannot build and push in a
    // second scene.
    leaving_ = true;
    Director::getInstance().replaceScene(TransitionFlipX::create(kFlipSeconds, next));
}

void GameEndScene::onEnterTransitionDidFinish() {
    LayerColor::onEnterTransitionDidFinish();
    const Color3B c = getColor();
    // The host's background takes this layer's colour once the incoming transition is over.
    // Color3B has no alpha, so the opacity is added separately.
    NativeBridge::getInstance().setBackgroundColor(Color4B(c, getOpacity()));
    NativeBridge::getInstance().setShareAndRateVisible(false);
}

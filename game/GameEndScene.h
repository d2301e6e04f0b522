#pragma once
// The closing scene after the last campaign level: a white layer with fourteen particle effects
// and "THE END" in the middle. Each of the first four touches fades the label to the next
// farewell text; the fifth turns the screen over (a horizontal flip of 1 s) to the title screen.
// The title screen sits above the game, so it is opened through the scene routes (or a factory
// handed to createScene); when none can be built the player goes on to the campaign play screen.
// Main thread only.

#include <functional>
#include <string>

#include "engine/scene/LayerColor.h"

namespace engine {
class Label;
class Scene;
}  // namespace engine

class GameEndScene : public engine::LayerColor {
public:
    // Makes a new autoreleased scene, or returns null when it cannot.
    using SceneFactory = std::function<engine::Scene*()>;

    static constexpr engine::Color4B kLayerColor{255, 255, 255, 255};
    static constexpr engine::Color4B kLabelColor{133, 199, 221, 255};
    static constexpr float kLabelFontSize = 17.f;
    static constexpr float kFarewellFontSize = 12.f;  // from the first farewell text on
    static constexpr int kParticleEffects = 14;       // "res/nine_1.plist" .. "res/nine_14.plist"
    static constexpr float kParticleScale = 0.5f;
    static constexpr int kTextTouches = 4;            // touches that change the text; the next leaves
    static constexpr float kFadeSeconds = 0.3f;
    static constexpr float kPauseSeconds = 0.2f;      // between fading out and in
    static constexpr float kFlipSeconds = 1.f;
    static constexpr int kTextActionTag = 0x454e44;   // the running fade of the label

    // A new scene holding a new closing layer. The fifth touch goes to `nextScene`'s scene, or,
    // when it is empty, to the title route (SceneRoutes::shared()); when that makes none, to the
    // play screen.
    static engine::Scene* createScene(SceneFactory nextScene = {});
    // The closing layer inside `scene` (one made by createScene), or null.
    static GameEndScene* fromScene(engine::Scene* scene);

    // The translated text shown after touch `count` (0..3); "" for any other count.
    static std::string textForTouchCount(int count);

    // [SECTION] State, for tests
    int getTouchCount() const { return touchCount_; }
    // The label in the middle (a child of the layer), borrowed while the layer lives.
    engine::Label* getLabel() const { return label_; }

    void onEnterTransitionDidFinish() override;

protected:
    explicit GameEndScene(SceneFactory nextScene);
    ~GameEndScene() override;

private:
    bool init();
    void didFinishTouch();
    void leave();

    SceneFactory nextScene_;
    engine::Label* label_ = nullptr;  // owned as a child
    int touchCount_ = 0;
    bool leaving_ = false;            // the flip was asked for; later touches do nothing
};

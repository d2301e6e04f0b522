#include "desktop/ScreenDump.h"

#include <cstdio>

#include "engine/director/Director.h"
#include "engine/director/TransitionScene.h"
#include "engine/host/SceneProbe.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/HelloWorld.h"
#include "game/PlayScreenDump.h"
#include "items/GachaScene.h"
#include "items/GachaSprite.h"

namespace desktop {

namespace {

std::string point(engine::Vec2 p) {
    char text[64];
    std::snprintf(text, sizeof text, "\"x\":%.1f,\"y\":%.1f", double(p.x), double(p.y));
    return text;
}

// The machine on the page that shows (its knob inside the design width), with its knob where a
// finger takes it and where a full pull ends (past the 1.5 stick heights a pull needs).
std::string leverJson(const GachaScene& gacha) {
    const float width = engine::Director::getInstance().getVisibleSize().width;
    const engine::Vec2 origin = engine::Director::getInstance().getVisibleOrigin();
    for (GachaSprite* machine : {gacha.getNormalGachaSprite(), gacha.getRareGachaSprite()}) {
        if (!machine || !machine->getKnob() || !machine->getStick()) continue;
        const engine::Vec2 knob =
            machine->convertToWorldSpace(machine->getKnob()->getPosition()) + engine::Vec2(0.f, 5.f);
        if (knob.x < origin.x || knob.x > origin.x + width) continue;
        const float pull = 1.7f * machine->getStick()->getContentSize().height;
        return ",\"lever\":{" + point(knob) + ",\"pullTo\":{" + point(knob - engine::Vec2(0.f, pull)) +
               "},\"live\":" + (machine->isTakingTouches() ? "true" : "false") +
               ",\"rare\":" + (machine->gachaType == GachaTypeNormal ? "false" : "true") + "}";
    }
    return "";
}

}  // namespace

std::string screenDumpJson() {
    engine::Scene* running = engine::Director::getInstance().getRunningScene();
    const engine::SceneProbe probe = engine::SceneProbe::of(running);
    const HelloWorld* screen = HelloWorld::fromScene(running);
    std::string json = "{" + probe.jsonMembers();
    // What a long run watches: a screen with input (or the board's touch) off and nothing
    // animating waits forever; the caches must stay flat. Before the screen's own fields, so a
    // comparison of those from "level" on is one of the game alone.
    json += "," + probe.activityMembers();
    if (screen) json += std::string(",\"touch\":") + (screen->isTouchEnabled() ? "true" : "false");
    json += ",\"frame\":" + std::to_string(engine::Director::getInstance().getTotalFrames());
    json += ",\"textures\":" + std::to_string(engine::TextureCache::getInstance().size());
    json += ",\"texts\":" + std::to_string(engine::TextRenderer::getInstance().cachedTextCount());
    if (screen) {
        const std::string play = PlayScreenDump::toJson(*screen);  // one object and a newline
        if (play.size() > 3 && play.front() == '{') json += "," + play.substr(1, play.find_last_of('}') - 1);
    }
    if (!probe.inTransition) {
        if (const GachaScene* gacha = GachaScene::fromScene(running)) {
            json += leverJson(*gacha);
            // The won item's text, as its panel shows it until OK.
            if (gacha->getRevealLayer())
                json += ",\"revealed\":" + engine::jsonString(gacha->getWonItem().stringRepresentation());
            json += std::string(",\"playing\":") + (gacha->isPlaying() ? "true" : "false");
        }
    }
    return json + "}\n";
}

}  // namespace desktop

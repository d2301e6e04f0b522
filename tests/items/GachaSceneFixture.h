#pragma once
// A gacha scene pushed over a real campaign play screen (see PlayFixture), with a stand-in for the
// inventory that records what the gacha reports and pops it as the inventory does. Touches and
// time are injected; the game's chance is seeded.

#include <string>
#include <utility>
#include <vector>

#include "engine/director/Director.h"
#include "engine/events/Touch.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "items/GachaScene.h"
#include "items/GachaSceneCallback.h"
#include "items/GachaSprite.h"
#include "items/MyPageView.h"
#include "ui/AlertLayer.h"
#include "ui/MyVBox.h"
#include "tests/game/play/PlayFixture.h"

namespace gacha_test {

// Stands in for the inventory: records each report and pops the gacha.
class StandInInventory : public GachaSceneCallback {
public:
    void didGetItem(GameItemType type, GachaType gacha, GachaScene*) override {
        reports.emplace_back(type, gacha);
        engine::Director::getInstance().popScene();
    }
    std::vector<std::pair<GameItemType, GachaType>> reports;
};

class GachaSceneFixture : public play::PlayFixture {
protected:
    // The 1 s shake, the 2 s wait, the 2.3 s flash wait and its 1 s fade in, with a margin.
    static constexpr float kUntilReveal = 6.4f;

    void SetUp() override { start(play::openBoard()); }

    // Pushes a gacha with these balances over the play screen and lets it settle in.
    void openGacha(int gold, int silver) {
        engine::Scene* scene = GachaScene::createScene(gold, silver, &inventory);
        ASSERT_NE(scene, nullptr);
        engine::Director::getInstance().pushScene(scene);
        step(2);
        gacha = GachaScene::fromScene(engine::Director::getInstance().getRunningScene());
        ASSERT_NE(gacha, nullptr);
    }
    GachaSprite* machine(GachaType type) const {
        return type == GachaTypeRare ? gacha->getRareGachaSprite() : gacha->getNormalGachaSprite();
    }
    // Shows the machine's page at once and drags its knob down by `sticks` stick heights.
    void pull(GachaType type, float sticks = 1.7f) {
        gacha->getPageView()->setCurrentPageIndex(type == GachaTypeRare ? 1 : 0);
        step(1);
        GachaSprite* m = machine(type);
        const engine::Vec2 start = m->convertToWorldSpace(m->getKnob()->getPosition()) + engine::Vec2(0.f, 5.f);
        const float down = sticks * m->getStick()->getContentSize().height;
        touch(engine::TouchPhase::TouchBegan, start);
        step(1);
        for (int i = 1; i <= 4; ++i) {
            touch(engine::TouchPhase::TouchMoved, start - engine::Vec2(0.f, down * float(i) / 4.f));
            step(1);
        }
        touch(engine::TouchPhase::TouchEnded, start - engine::Vec2(0.f, down));
        step(1);
    }
    // The alert shown on the gacha, front-most first, or null.
    AlertLayer* alert() const {
        const auto& children = gacha->getChildren();
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            if (auto* a = dynamic_cast<AlertLayer*>(*it)) return a;
        return nullptr;
    }
    static std::string textOf(engine::Node* panel, int tag) {
        auto* text = panel ? dynamic_cast<engine::ui::Text*>(panel->getChildByTag(tag)) : nullptr;
        return text ? text->getString() : "<none>";
    }
    // The title of a dialog panel (its first node).
    static std::string titleOf(MyVBox* panel) {
        auto* text = panel && !panel->getNodes().empty() ? dynamic_cast<engine::ui::Text*>(panel->getNodes()[0].get()) : nullptr;
        return text ? text->getString() : "<none>";
    }
    std::string alertMessage() const { return alert() ? textOf(alert()->getPanel(), AlertLayer::kMessageTag) : "<none>"; }
    engine::Node* revealPanel() const {
        engine::Node* dim = gacha->getRevealLayer();
        for (engine::Node* child : dim ? dim->getChildren() : std::vector<engine::Node*>{})
            if (dynamic_cast<MyVBox*>(child)) return child;
        return nullptr;
    }
    void tapOk() { tapAt(centreOf(gacha->getRevealOkButton())); }
    static engine::Vec2 centreOf(const engine::Node* node) {
        const engine::Size s = node->getContentSize();
        return node->convertToWorldSpace(engine::Vec2(s.width * 0.5f, s.height * 0.5f));
    }

    StandInInventory inventory;
    GachaScene* gacha = nullptr;  // borrowed: the director holds its scene
};

}  // namespace gacha_test

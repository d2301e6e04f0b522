// Pictures of the gacha as a player meets it, drawn offscreen on a phone-shaped frame (540 x 960
// pixels): both machines, the lever pulled down, and the won item's panel. Each is checked for
// the colours that must show, and saved in <build>/gacha-pictures/ for people to look at.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/director/Director.h"
#include "tests/items/GachaSceneFixture.h"

namespace gacha_test {
namespace {

namespace fs = std::filesystem;

class GachaPictures : public GachaSceneFixture {
protected:
    void SetUp() override {
        setUpScreen(540, 960, true);
        ASSERT_TRUE(host().isReady());
        GachaSceneFixture::SetUp();
        fs::create_directories(folder());
    }
    static fs::path folder() { return fs::path(QUONTA_BINARY_DIR) / "gacha-pictures"; }
    void save(const char* name) { EXPECT_TRUE(host().saveScreenshot((folder() / name).string())) << name; }
    // The colour drawn at a design point, alpha dropped.
    engine::Color3B at(engine::Vec2 point) const {
        const engine::Color4B c = const_cast<GachaPictures*>(this)->host().pixelAt(point);
        return engine::Color3B(c.r, c.g, c.b);
    }
    // A point in the title bar, clear of its texts.
    engine::Vec2 inTheBar() const {
        const engine::Vec2 origin = engine::Director::getInstance().getVisibleOrigin();
        const engine::Size size = engine::Director::getInstance().getVisibleSize();
        return origin + engine::Vec2(8.f, size.height - 8.f);
    }
};

TEST_F(GachaPictures, BothMachinesAPullAndTheWonItem) {
    openGacha(12, 5);
    step(2);
    save("gacha-normal.png");
    EXPECT_EQ(at(inTheBar()), engine::Color3B(135, 179, 233));

    gacha->getPageView()->setCurrentPageIndex(1);
    step(2);
    save("gacha-rare.png");
    EXPECT_EQ(at(inTheBar()), engine::Color3B(253, 204, 86));

    // Held down at the end of the lever's travel: the stick has flipped in front of the box.
    GachaSprite* rare = gacha->getRareGachaSprite();
    const engine::Vec2 knob = rare->convertToWorldSpace(rare->getKnob()->getPosition()) + engine::Vec2(0.f, 5.f);
    touch(engine::TouchPhase::TouchBegan, knob);
    step(1);
    touch(engine::TouchPhase::TouchMoved, knob - engine::Vec2(0.f, 1.7f * rare->getStick()->getContentSize().height));
    step(2);
    save("gacha-pull.png");
    EXPECT_LT(rare->getStickScale(), 0.f);
    touch(engine::TouchPhase::TouchEnded, knob - engine::Vec2(0.f, 1.7f * rare->getStick()->getContentSize().height));
    wait(kUntilReveal + 2.2f);  // the flash has faded out
    save("gacha-reveal.png");
    EXPECT_EQ(gacha->getWonItem().type, GameItemTypeReplaceAllBlocks);
    engine::Node* panel = revealPanel();
    ASSERT_NE(panel, nullptr);
    const engine::Vec2 panelCorner = panel->convertToWorldSpace(engine::Vec2(4.f, panel->getContentSize().height - 4.f));
    EXPECT_EQ(at(panelCorner), engine::Color3B(253, 204, 86)) << "a rare item's panel is yellow";
}

}  // namespace
}  // namespace gacha_test

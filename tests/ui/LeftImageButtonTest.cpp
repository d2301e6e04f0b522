/*
 * Checks where a button places its icon and title, using a generated 40 × 40 icon so that the
 * image size is known exactly. The fixture registers that icon in the process-wide frame cache
 * before each test and removes it afterwards. Title sizes depend on the font, so expected
 * positions are worked out from the measured title, the icon's 40 points and a gap of 5.
 */
#include "ui/LeftImageButton.h"

#include <vector>

#include "engine/render/ImageTexture.h"
#include "engine/scene/SpriteFrameCache.h"
#include "tests/ui/UiSceneTest.h"

namespace {

using engine::Size;
using engine::Vec2;
using engine::ui::TextureResType;
using ui_test::UiSceneTest;

constexpr const char* kIcon = "ui-test-icon-40";

class LeftImageButtonLayout : public UiSceneTest {
protected:
    void SetUp() override {
        UiSceneTest::SetUp();
        // Four bytes per pixel, 40 × 40 × 4 = 6400 in all, each 255: an opaque white square.
        std::vector<uint8_t> rgba(40 * 40 * 4, 255);
        engine::ImageTexture* texture = engine::ImageTexture::createWithPixels(40, 40, rgba.data());
        engine::SpriteFrameCache::getInstance().addSpriteFrame(engine::SpriteFrame::createWithTexture(texture), kIcon);
    }
    void TearDown() override {
        // The cache outlives the test, so the icon is taken out before the base fixture is torn
        // down.
        engine::SpriteFrameCache::getInstance().removeSpriteFrameByName(kIcon);
        UiSceneTest::TearDown();
    }

    // The tests use alignment 0 for an icon at the left edge and 2 for one at the right.
    static LeftImageButton* make(int alignment, const std::string& title) {
        LeftImageButton* button = LeftImageButton::create();
        button->imageAlignment = alignment;
        button->loadTextureNormal(kIcon, TextureResType::TexturePlist);
        // An empty title is not set at all, so the last test can check that the button makes no
        // title renderer by itself.
        if (!title.empty()) button->setTitleText(title);
        return button;
    }
    static float imageLeft(const LeftImageButton* b) { return b->getRendererNormal()->getBoundingBox().minX(); }
    static float imageRight(const LeftImageButton* b) { return b->getRendererNormal()->getBoundingBox().maxX(); }
    static engine::Rect titleBox(const LeftImageButton* b) { return b->getTitleRenderer()->getBoundingBox(); }
};

TEST_F(LeftImageButtonLayout, IsAsWideAsIconGapAndTitleWithTheTitleAfterTheIcon) {
    LeftImageButton* button = make(0, "GET ITEMS");
    const Size title = button->getTitleRenderer()->getContentSize();
    EXPECT_FLOAT_EQ(button->getContentSize().width, title.width + 40 + 5);
    EXPECT_FLOAT_EQ(button->getContentSize().height, std::max(title.height, 40.f));
    EXPECT_FLOAT_EQ(imageLeft(button), 0.f);
    // The icon fills 0 to 40 and the gap ends at 45, where the title starts.
    EXPECT_FLOAT_EQ(titleBox(button).minX(), 45.f);
    EXPECT_FLOAT_EQ(titleBox(button).midY(), button->getContentSize().height * 0.5f);
}

TEST_F(LeftImageButtonLayout, PutsTheIconAtTheRightEdgeWithTheTitleBeforeIt) {
    LeftImageButton* button = make(2, "GACHA");
    const float w = button->getContentSize().width;
    EXPECT_FLOAT_EQ(imageRight(button), w);
    // Mirrored layout: the icon takes the last 40 points and the gap the 5 before them, so the
    // title runs from 0 to w - 45.
    EXPECT_FLOAT_EQ(titleBox(button).maxX(), w - 45);
    EXPECT_FLOAT_EQ(titleBox(button).minX(), 0.f);
}

TEST_F(LeftImageButtonLayout, KeepsTheTitleBesideTheIconWhenResized) {
    for (bool slices : {false, true}) {
        SCOPED_TRACE(slices ? "nine-slice" : "stretched");
        LeftImageButton* button = make(0, "MENU");
        button->setScale9Enabled(slices);
        button->ignoreContentAdaptWithSize(false);
        button->setContentSize(Size(200, 60));
        EXPECT_FLOAT_EQ(imageLeft(button), 0.f);
        EXPECT_EQ(button->getRendererNormal()->getPosition(), Vec2(0, 30));
        // Measured from the icon's actual right edge rather than a fixed 45, so the check holds in
        // both modes even if resizing changes the icon's width.
        EXPECT_FLOAT_EQ(titleBox(button).minX(), imageRight(button) + 5);
        EXPECT_FLOAT_EQ(titleBox(button).midY(), 30.f);
    }
}

TEST_F(LeftImageButtonLayout, MakesNoTitleWhenResizedWithoutOne) {
    LeftImageButton* button = make(0, "");
    // The gap counts even without a title: 40 + 5 = 45 wide, and the icon's 40 high.
    EXPECT_EQ(button->getContentSize(), Size(45, 40));
    button->ignoreContentAdaptWithSize(false);
    button->setContentSize(Size(120, 50));
    EXPECT_EQ(button->getTitleRenderer(), nullptr);
}

}  // namespace

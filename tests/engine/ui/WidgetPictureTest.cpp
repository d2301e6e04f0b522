// What widgets look like, drawn by the software renderer onto an offscreen canvas.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/backend/Platform.h"
#include "engine/director/Director.h"
#include "engine/host/HeadlessHost.h"
#include "engine/render/ImageTexture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/RichText.h"

namespace engine::ui {
namespace {

// Any two of these differ by 255 in two channels, and each differs from the black background by
// 255 in one, so no tolerance used here can confuse them.
constexpr Color4B kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255}, kGreen{0, 255, 0, 255};

// Registers a picture drawn here as sprite frame `name`: `paint(x, y)` gives each pixel.
template <class Paint>
void addPicture(const std::string& name, int w, int h, Paint paint) {
    // Four bytes a pixel, row after row: pixel (x, y) starts at byte (y * w + x) * 4.
    std::vector<uint8_t> rgba(size_t(w * h * 4));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Color4B c = paint(x, y);
            uint8_t* p = &rgba[size_t((y * w + x) * 4)];
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    ImageTexture* texture = ImageTexture::createWithPixels(w, h, rgba.data());
    // Once registered, the picture can be loaded by name as TexturePlist, with no file on disk.
    SpriteFrameCache::getInstance().addSpriteFrame(SpriteFrame::createWithTexture(texture), name);
}

// Compares red, green and blue separately and leaves alpha out. The tolerance is inclusive, and
// each channel has to stay within it on its own.
bool near(Color4B a, Color4B b, int tolerance = 40) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

// One frame of `scene` drawn on a 1:1 canvas the size of the design area.
class WidgetPictures : public ::testing::Test {
protected:
    void SetUp() override {
        Director::getInstance().reset();
        host = std::make_unique<HeadlessHost>(HeadlessHostConfig{320, 480, true, 1.f / 60});
        // A fatal failure here skips the test body, but TearDown() still runs.
        ASSERT_TRUE(host->isReady());
        // The design area equals the canvas, so one point is one pixel and probes can use design
        // coordinates.
        Director::getInstance().setDesignResolutionSize(320, 480, ResolutionPolicy::NoBorder);
        // Tests take black to mean that nothing was drawn there.
        Director::getInstance().setClearColor(Color4B(0, 0, 0, 255));
        scene = Scene::create();
        Director::getInstance().runWithScene(scene);
    }
    void TearDown() override {
        // The host goes first, then the director's scene, and last the frame cache, so a picture
        // registered by one test cannot be found by the next.
        host.reset();
        Director::getInstance().reset();
        SpriteFrameCache::getInstance().removeSpriteFrames();
    }
    bool isColor(Vec2 p, Color4B c) { return near(host->pixelAt(p), c); }

    std::unique_ptr<HeadlessHost> host;
    Scene* scene = nullptr;
};

// 12 x 12: red 4 x 4 corners, blue edges, green middle.
void addTilePicture() {
    addPicture("test-tile.png", 12, 12, [](int x, int y) {
        bool edgeX = x < 4 || x >= 8, edgeY = y < 4 || y >= 8;
        // Outside the middle on both axes is a corner, on one axis an edge, on neither the centre:
        // (2, 10) is red, (6, 1) blue and (6, 6) green.
        return edgeX && edgeY ? kRed : (edgeX || edgeY) ? kBlue : kGreen;
    });
}

TEST_F(WidgetPictures, NineSliceKeepsItsCornersAndStretchesTheRest) {
    addTilePicture();
    ImageView* view = ImageView::create("test-tile.png", TextureResType::TexturePlist);
    ASSERT_NE(view, nullptr);
    view->setScale9Enabled(true);
    // The rectangle marks the part that stretches, from 4 to 8 on each axis, and so leaves borders
    // of 4 all round.
    view->setCapInsets(Rect(4, 4, 4, 4));
    view->setContentSize(Size(120, 60));
    view->setAnchorPoint(Vec2());
    view->setPosition(100, 200);
    scene->addChild(view);
    host->step();
    struct Probe {
        Vec2 at;
        Color4B color;
    };
    // The view covers (100, 200) to (220, 260), with corners still 4 x 4. Stretching the picture
    // as a whole would make them 40 x 20, so (106.5, 206.5) would be red and not green.
    // Coordinates ending in .5 hit the middle of a pixel.
    const Probe probes[] = {
        {{101.5f, 201.5f}, kRed},  {{102.5f, 257.5f}, kRed},  {{217.5f, 202.5f}, kRed}, {{218.5f, 258.5f}, kRed},
        {{106.5f, 202.5f}, kBlue}, {{160.f, 201.5f}, kBlue}, {{101.5f, 230.f}, kBlue}, {{218.5f, 210.f}, kBlue},
        {{106.5f, 206.5f}, kGreen}, {{160.f, 230.f}, kGreen}, {{213.5f, 253.5f}, kGreen},
    };
    for (const Probe& p : probes) {
        Color4B c = host->pixelAt(p.at);
        EXPECT_TRUE(near(c, p.color)) << "at (" << p.at.x << ", " << p.at.y << "): " << int(c.r) << "," << int(c.g)
                                      << "," << int(c.b);
    }
    // Smaller than its corners: they shrink together and still fill the area.
    view->setContentSize(Size(6, 6));
    // Pixels come from the last frame drawn, so a change shows only after another step.
    host->step();
    EXPECT_TRUE(isColor({100.5f, 200.5f}, kRed));
    EXPECT_TRUE(isColor({105.5f, 205.5f}, kRed));
    EXPECT_TRUE(isColor({107.5f, 207.5f}, Color4B(0, 0, 0, 255)));
}

TEST_F(WidgetPictures, LoadingBarShowsItsPercentFromItsSideByCropping) {
    // 100 x 10: red on the left half, blue on the right half.
    addPicture("test-bar.png", 100, 10, [](int x, int) { return x < 50 ? kRed : kBlue; });
    LoadingBar* bar = LoadingBar::create("test-bar.png", TextureResType::TexturePlist, 40);
    ASSERT_NE(bar, nullptr);
    bar->setAnchorPoint(Vec2());
    bar->setPosition(0, 100);
    scene->addChild(bar);
    host->step();
    // The size comes from the picture and does not shrink with the percentage.
    EXPECT_EQ(bar->getContentSize(), Size(100, 10));
    EXPECT_TRUE(isColor({2, 105}, kRed));
    EXPECT_TRUE(isColor({37, 105}, kRed)) << "cropped, not squeezed: 40 % shows only red";
    EXPECT_TRUE(isColor({43, 105}, Color4B(0, 0, 0, 255)));
    // Now the last 40 points show, from 60 to 100, and they keep the picture's right end, which is
    // blue.
    bar->setDirection(LoadingBar::Direction::DirectionRight);
    host->step();
    EXPECT_TRUE(isColor({37, 105}, Color4B(0, 0, 0, 255)));
    EXPECT_TRUE(isColor({63, 105}, kBlue));
    EXPECT_TRUE(isColor({98, 105}, kBlue));
    // Values outside 0 to 100 are clamped: 250 reads back as 100, and -1 leaves the bar empty.
    bar->setPercent(250);
    EXPECT_FLOAT_EQ(bar->getPercent(), 100);
    bar->setPercent(-1);
    host->step();
    EXPECT_TRUE(isColor({98, 105}, Color4B(0, 0, 0, 255)));
}

// [SECTION] Golden image

// The fraction of pixels that differ by more than `tolerance` in some channel (1 when the sizes differ).
double differingPixels(const std::string& a, const std::string& b, int tolerance) {
    auto load = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        // The extra brackets around the first iterator keep this from being parsed as a function
        // declaration.
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // A file that cannot be opened gives no bytes, and so null.
        return bytes.empty() ? nullptr : backend::decodeImage(bytes.data(), bytes.size());
    };
    backend::Surface* x = load(a);
    backend::Surface* y = load(b);
    double result = 1.0;
    // The null checks come first, because the size calls need a surface. Equal sizes let one pair
    // of loops index both pictures.
    if (x && y && backend::surfaceWidth(x) == backend::surfaceWidth(y) &&
        backend::surfaceHeight(x) == backend::surfaceHeight(y)) {
        int w = backend::surfaceWidth(x), h = backend::surfaceHeight(x), off = 0;
        for (int j = 0; j < h; ++j)
            for (int i = 0; i < w; ++i)
                if (!near(backend::surfacePixel(x, i, j), backend::surfacePixel(y, i, j), tolerance)) ++off;
        result = double(off) / double(w * h);
    }
    // The surfaces belong to this function once decoded. Each is destroyed separately, since one
    // may have loaded without the other.
    if (x) backend::destroySurface(x);
    if (y) backend::destroySurface(y);
    return result;
}

// A dialog panel: a nine-slice row, two buttons, a loading bar at 40 % and wrapped rich text.
void buildPanel(Scene* scene) {
    // Set before any picture or font is used, so the whole panel is built under one scale.
    Director::getInstance().setContentScaleFactor(2.f);
    Layout* panel = Layout::create();
    panel->setLayoutType(Layout::Type::LayoutVertical);
    panel->setBackGroundColorType(Layout::BackGroundColorType::BackGroundColorSolid);
    panel->setBackGroundColor(Color3B{133, 199, 221});
    panel->setContentSize(Size(260, 330));
    // (320 - 260) / 2 = 30 and (480 - 330) / 2 = 75 leave equal space on opposite sides of the
    // panel.
    panel->setPosition(30, 75);
    scene->addChild(panel);
    // Only the top margin is set, so it alone is the gap to the widget above; the vertical layout
    // adds these up.
    auto centred = [](Widget* w, float top) {
        auto* p = LinearLayoutParameter::create();
        p->setGravity(LinearLayoutParameter::Gravity::GravityCenterHorizontal);
        p->setMargin(Margin(0, top, 0, 0));
        w->setLayoutParameter(p);
    };

    ImageView* row = ImageView::create("res/item-row-blue.png");
    row->setScale9Enabled(true);
    row->setContentSize(Size(230, 44));
    centred(row, 15);
    panel->addChild(row);

    // std::pair deduces const char* for literals of different lengths, so both entries have the
    // same type and can form one list.
    for (auto [image, title] : {std::pair{"res/fill-button-green.png", "CONTINUE PLAYING"},
                                std::pair{"res/fill-button-red.png", "START NEW GAME"}}) {
        Button* button = Button::create(image);
        button->setScale9Enabled(true);
        button->setContentSize(Size(230, 40));
        button->setTitleFontName("fonts/OpenSans-Bold.ttf");
        button->setTitleFontSize(14);
        button->setTitleText(title);
        centred(button, 12);
        panel->addChild(button);
    }

    LoadingBar* bar = LoadingBar::create("res/fill-button-yellow.png", 40);
    bar->setScale9Enabled(true);
    bar->setContentSize(Size(230, 20));
    centred(bar, 14);
    panel->addChild(bar);

    RichText* text = RichText::create();
    // Fixes the width at 230, so that the runs wrap there and the text does not grow to fit them.
    text->ignoreContentAdaptWithSize(false);
    text->setContentSize(Size(230, 120));
    // Four runs with their own font, size and colour follow one another on the same lines, so the
    // picture also covers mixed heights and breaks inside a run. The last run is partly
    // transparent.
    text->pushBackElement(RichElementText::create(1, Color3B{255, 255, 255}, 255, "Make nine ", "fonts/OpenSans-Bold.ttf", 16));
    text->pushBackElement(RichElementText::create(2, Color3B{44, 62, 80}, 255, "with two 3s, then ",
                                                  "fonts/OpenSans-Regular.ttf", 14));
    text->pushBackElement(RichElementText::create(3, Color3B{253, 204, 86}, 255, "without plus", "fonts/OpenSans-Italic.ttf", 14));
    text->pushBackElement(RichElementText::create(4, Color3B{44, 62, 80}, 160,
                                                  ". Long goals wrap onto the next line at the width of the text.",
                                                  "fonts/OpenSans-Regular.ttf", 14));
    centred(text, 14);
    panel->addChild(text);
}

TEST_F(WidgetPictures, PanelWithNineSliceButtonsLoadingBarAndRichTextMatchesItsGolden) {
    buildPanel(scene);
    host->step(2);
    std::filesystem::path out = std::filesystem::path(QUONTA_BINARY_DIR) / "ui-pictures";
    std::filesystem::create_directories(out);
    std::string shot = (out / "widget-panel.png").string();
    // The shot is saved before the golden is looked for, so that the messages below can point to a
    // file that exists.
    ASSERT_TRUE(host->saveScreenshot(shot));
    std::string golden = std::string(QUONTA_SOURCE_DIR) + "/tests/engine/ui/golden/widget-panel.png";
    // A missing golden fails the test and is never created here: a person has to look at the shot
    // first.
    ASSERT_TRUE(std::filesystem::exists(golden)) << "no golden image yet: look at " << shot
                                                 << " and copy it to " << golden << " if it is right";
    // Fonts and filtering may move a few edge pixels; the layout may not.
    EXPECT_LT(differingPixels(shot, golden, 48), 0.01) << "compare " << shot << " with " << golden;
}

}  // namespace
}  // namespace engine::ui

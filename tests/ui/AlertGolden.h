#pragma once
// The standard alert as a player sees it, drawn by the software renderer at the desktop window's
// 540 × 960 pixels (320 × 480 design points, no border, the game's scale factor for that frame)
// and compared with a committed picture. The texts go through the shipped strings files in the
// language the test program chose, so each language runs in a program of its own (the lookup
// is process-wide). The system font is pinned to the bundled Open Sans so the picture does not
// depend on the fonts a machine happens to have. QUONTA_UPDATE_GOLDEN=1 rewrites the picture
// (then look at it).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/QuontaApp.h"
#include "app/core/EngineResourceReader.h"
#include "bridge/LocalizedString.h"
#include "engine/backend/Platform.h"
#include "engine/director/Director.h"
#include "engine/host/HeadlessHost.h"
#include "engine/platform/Device.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/TextRenderer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "ui/AlertLayer.h"
#include "ui/UiUtilities.h"

namespace ui_test {

constexpr int kShotWidth = 540, kShotHeight = 960;

// Reads every text in `language` from here on (call once, before the first lookup).
inline void useLanguage(const std::string& language) {
    engine::Device::setLanguageCode(language);
    static EngineResourceReader reader;
    LocalizedString::connect(&reader, [language] { return language; });
    engine::TextRenderer::getInstance().setSystemFontPath(std::string(QUONTA_SOURCE_DIR) + "/fonts/OpenSans-Regular.ttf");
}

// Draws a few tiles on the game's dark background with the "GET MORE COINS" alert over them
// (title, message, GOLD RUSH and CANCEL), once its backdrop has faded in, and saves it to `path`.
inline bool renderStandardAlert(const std::string& path, bool withMessage = true) {
    using engine::Director;
    Director& director = Director::getInstance();
    director.reset();
    engine::SettingsStore::openSharedInMemory();
    auto host = std::make_unique<engine::HeadlessHost>(engine::HeadlessHostConfig{kShotWidth, kShotHeight, true, 1.f / 60});
    if (!host->isReady()) return false;
    director.setDesignResolutionSize(320, 480, engine::ResolutionPolicy::NoBorder);
    director.setContentScaleFactor(QuontaApp::contentScaleFactorForFrame(kShotWidth, kShotHeight));
    director.setClearColor(engine::Color4B(0, 0, 0, 255));

    engine::Scene* scene = engine::Scene::create();
    scene->addChild(engine::LayerColor::create(engine::Color4B(44, 62, 80, 255)));
    const char* tiles[] = {"res/4.png", "res/x.png", "res/2.png", "res/+.png", "res/1.png"};
    for (int i = 0; i < 5; ++i) {
        engine::Sprite* tile = engine::Sprite::create(tiles[i]);
        if (!tile) return false;
        tile->setScale(44.f / std::max(1.f, tile->getContentSize().width));
        tile->setPosition(72.f + 44.f * float(i), 400.f);
        scene->addChild(tile);
    }
    director.runWithScene(scene);

    engine::ui::Button* gold = UiUtilities::createButton(LocalizedString::localizedString("GOLD RUSH"),
                                                         "res/fill-button-yellow.png");
    engine::ui::Button* cancel = UiUtilities::cancelButton();
    AlertLayer* alert = AlertLayer::showAlert(
        LocalizedString::localizedString("GET MORE COINS"),
        withMessage ? LocalizedString::localizedString("You can get more coins by entering the Gold Rush.") : "",
        std::vector<engine::ui::Widget*>{gold, cancel}, scene);
    alert->showWithAnimation(true);
    host->advance(0.4f);
    bool saved = host->saveScreenshot(path);
    host.reset();
    director.reset();
    return saved;
}

inline engine::backend::Surface* readPicture(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    return bytes.empty() ? nullptr : engine::backend::decodeImage(bytes.data(), bytes.size());
}

// The share of pixels whose colour differs by more than `tolerance` on some channel (1 when the
// pictures cannot be read or differ in size).
inline double differingShare(const std::string& a, const std::string& b, int tolerance = 32) {
    engine::backend::Surface* p = readPicture(a);
    engine::backend::Surface* q = readPicture(b);
    double share = 1.0;
    if (p && q && engine::backend::surfaceWidth(p) == engine::backend::surfaceWidth(q) &&
        engine::backend::surfaceHeight(p) == engine::backend::surfaceHeight(q)) {
        const int w = engine::backend::surfaceWidth(p), h = engine::backend::surfaceHeight(p);
        long differing = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                engine::Color4B c = engine::backend::surfacePixel(p, x, y), d = engine::backend::surfacePixel(q, x, y);
                differing += std::max({std::abs(c.r - d.r), std::abs(c.g - d.g), std::abs(c.b - d.b)}) > tolerance;
            }
        share = double(differing) / (double(w) * double(h));
    }
    engine::backend::destroySurface(p);
    engine::backend::destroySurface(q);
    return share;
}

// Renders the alert, compares it with tests/ui/golden/<name>.png and checks that the comparison
// would notice the message missing.
inline void expectStandardAlertMatchesGolden(const std::string& name) {
    namespace fs = std::filesystem;
    const fs::path out = fs::path(QUONTA_BINARY_DIR) / "ui-golden";
    fs::create_directories(out);
    const std::string shot = (out / (name + ".png")).string();
    const std::string golden = std::string(QUONTA_SOURCE_DIR) + "/tests/ui/golden/" + name + ".png";
    ASSERT_TRUE(renderStandardAlert(shot)) << "no offscreen picture: " << engine::backend::lastError();

    const char* update = std::getenv("QUONTA_UPDATE_GOLDEN");
    if (update && *update == '1') {
        fs::copy_file(shot, golden, fs::copy_options::overwrite_existing);
        GTEST_SKIP() << "golden picture rewritten: " << golden << " (look at it)";
    }
    ASSERT_TRUE(fs::exists(golden)) << "no golden picture yet: look at " << shot << " and run with QUONTA_UPDATE_GOLDEN=1";
    // Fonts and filtering may move a few edge pixels; the layout and the texts may not.
    EXPECT_LT(differingShare(shot, golden), 0.002) << "compare " << shot << " with " << golden;

    const std::string without = (out / (name + "-without-message.png")).string();
    ASSERT_TRUE(renderStandardAlert(without, false));
    EXPECT_GT(differingShare(without, golden), 0.002) << "the comparison must notice a missing message";
}

}  // namespace ui_test

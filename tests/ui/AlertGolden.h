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
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/QuontaApp.h"
#include "core/EngineResourceReader.h"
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
#include "ui/Utilities.h"

namespace ui_test {

constexpr int kShotWidth = 540, kShotHeight = 960;

// Reads every text in `language` from here on (call once, before the first lookup).
inline void useLanguage(const std::string& language) {
    engine::Device::setLanguageCode(language);
    static EngineResourceReader reader;
    LocalizedString::connect(&reader, [language] { return language; });
    engine::TextRenderer::getInstance().setSystemFontPath(std::string(QUONTA_SOURCE_DIR) + "/fonts/OpenSans-Regular.ttf");
}

// Draws a few tiles on the game's dark background, lets `overlay` put something over them, waits
// until any backdrop has faded in, and saves the picture to `path`.
inline bool renderOverScreen(const std::string& path, const std::function<void(engine::Scene*)>& overlay) {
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
    overlay(scene);
    host->advance(0.4f);
    bool saved = host->saveScreenshot(path);
    host.reset();
    director.reset();
    return saved;
}

// The "GET MORE COINS" alert: title, message, GOLD RUSH and CANCEL.
inline bool renderStandardAlert(const std::string& path, bool withMessage = true) {
    return renderOverScreen(path, [withMessage](engine::Scene* scene) {
        engine::ui::Button* gold =
            Utilities::createButton(LocalizedString::localizedString("GOLD RUSH"), "res/fill-button-yellow.png");
        const char* message =
            withMessage ? LocalizedString::localizedString("You can get more coins by entering the Gold Rush.") : "";
        AlertLayer* alert = AlertLayer::showAlert(LocalizedString::localizedString("GET MORE COINS"), message,
                                                  std::vector<engine::ui::Widget*>{gold, Utilities::cancelButton()},
                                                  scene);
        alert->showWithAnimation(true);
    });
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

inline std::string shotPath(const std::string& name) {
    const std::filesystem::path out = std::filesystem::path(QUONTA_BINARY_DIR) / "ui-golden";
    std::filesystem::create_directories(out);
    return (out / (name + ".png")).string();
}

inline std::string goldenPath(const std::string& name) {
    return std::string(QUONTA_SOURCE_DIR) + "/tests/ui/golden/" + name + ".png";
}

// With QUONTA_UPDATE_GOLDEN=1: copies `shot` over the golden picture `name` and returns true.
inline bool rewriteGoldenIfAsked(const std::string& shot, const std::string& name) {
    const char* update = std::getenv("QUONTA_UPDATE_GOLDEN");
    if (!update || *update != '1') return false;
    std::filesystem::copy_file(shot, goldenPath(name), std::filesystem::copy_options::overwrite_existing);
    return true;
}

// Fonts and filtering may move a few edge pixels; the layout and the texts may not.
inline void expectMatchesGolden(const std::string& shot, const std::string& name) {
    const std::string golden = goldenPath(name);
    ASSERT_TRUE(std::filesystem::exists(golden))
        << "no golden picture yet: look at " << shot << " and run with QUONTA_UPDATE_GOLDEN=1";
    EXPECT_LT(differingShare(shot, golden), 0.002) << "compare " << shot << " with " << golden;
}

// Renders the standard alert, compares it with its golden picture and checks that the comparison
// would notice the message missing.
inline void expectStandardAlertMatchesGolden(const std::string& name) {
    const std::string shot = shotPath(name);
    ASSERT_TRUE(renderStandardAlert(shot)) << "no offscreen picture: " << engine::backend::lastError();
    if (rewriteGoldenIfAsked(shot, name)) GTEST_SKIP() << "golden picture rewritten: " << goldenPath(name) << " (look at it)";
    expectMatchesGolden(shot, name);
    const std::string without = shotPath(name + "-without-message");
    ASSERT_TRUE(renderStandardAlert(without, false));
    EXPECT_GT(differingShare(without, goldenPath(name)), 0.002) << "the comparison must notice a missing message";
}

}  // namespace ui_test

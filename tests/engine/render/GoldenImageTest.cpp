// Renders a small scene with the software renderer and compares it with a committed picture.
// Set QUONTA_UPDATE_GOLDEN=1 to rewrite the picture after a deliberate change (then look at it).

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "OffscreenFrame.h"
#include "engine/director/Director.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"

namespace engine {
namespace {

const std::string kFixtures = "tests/engine/render/fixtures/";
// Built from the source folder, so a rewrite reaches the committed picture whatever the working
// directory is.
const std::string kGolden = std::string(QUONTA_SOURCE_DIR) + "/tests/engine/render/golden/scene-software.png";

// 160 × 120 points at one pixel per point.
RefPtr<Node> buildScene() {
    // The order in which children are added matters: a test below finds the label as child 3, so a
    // new node placed before it shifts that index.
    RefPtr<Node> root = LayerColor::create(Color4B(133, 199, 221, 255), 160, 120);

    Sprite* upright = Sprite::create(kFixtures + "badge.png");
    upright->setPosition(24, 90);
    root->addChild(upright);

    Sprite* turned = Sprite::create(kFixtures + "badge.png");
    turned->setPosition(64, 90);
    turned->setRotation(30);
    turned->setScale(1.5f);
    root->addChild(turned);

    Sprite* squashed = Sprite::create(kFixtures + "badge.png");
    squashed->setPosition(110, 90);
    squashed->setScaleX(-1.2f);  // mirrored by a negative scale
    squashed->setRotationX(60);  // half height
    squashed->setOpacity(160);
    root->addChild(squashed);

    Label* label = Label::createWithTTF("NINE 9", "fonts/OpenSans-Regular.ttf", 18);
    label->setTextColor(Color4B(253, 204, 86, 255));
    label->enableOutline(Color4B(231, 76, 60, 255), 1);
    label->setPosition(80, 56);
    root->addChild(label);

    // A clipped strip: a large rotated sprite shows only inside 120 × 24 points.
    ClippingNode* clip = ClippingNode::create();
    clip->setPosition(20, 8);
    // The region is relative to the clip node, so with its position of (20, 8) the strip covers x
    // 20 to 140 and y 8 to 32 of the scene.
    clip->setClippingRegion(Rect(0, 0, 120, 24));
    Sprite* big = Sprite::create(kFixtures + "badge.png");
    big->setScale(4);
    big->setRotation(-20);
    big->setPosition(60, 12);
    clip->addChild(big);
    root->addChild(clip);
    return root;
}

// A file that cannot be opened gives an empty vector, not an error.
std::vector<uint8_t> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

TEST(GoldenImage, SmallSceneMatchesTheSoftwareRendererPicture) {
    testing::OffscreenFrame frame(160, 120);
    RefPtr<Node> scene = buildScene();
    frame.draw(scene.get());
    ASSERT_TRUE(frame.shot());

    const char* update = std::getenv("QUONTA_UPDATE_GOLDEN");
    // Only a value that starts with 1 rewrites the picture; unset, empty or 0 leads to the
    // comparison.
    if (update && *update == '1') {
        ASSERT_TRUE(backend::savePng(frame.shot(), kGolden)) << backend::lastError();
        // Leaves the test here and reports it as skipped, so a rewrite does not count as a passed
        // comparison.
        GTEST_SKIP() << "golden picture rewritten: " << kGolden;
    }

    std::vector<uint8_t> bytes = readFile(kGolden);
    backend::Surface* golden = backend::decodeImage(bytes.data(), bytes.size());
    ASSERT_TRUE(golden) << "missing golden picture " << kGolden << " (run with QUONTA_UPDATE_GOLDEN=1)";
    // The loops below read a fixed 160 × 120 pixels from both surfaces, so the sizes must match
    // first.
    ASSERT_EQ(backend::surfaceWidth(golden), 160);
    ASSERT_EQ(backend::surfaceHeight(golden), 120);

    // Tolerance: small differences anywhere (rounding, antialiasing), large ones on few pixels.
    long total = 0;
    int badPixels = 0;
    for (int y = 0; y < 120; ++y) {
        for (int x = 0; x < 160; ++x) {
            Color4B a = backend::surfacePixel(frame.shot(), x, y), b = backend::surfacePixel(golden, x, y);
            // The largest difference among red, green and blue; alpha is not compared. (10, 20,
            // 30) against (12, 50, 30) gives 30, which counts as a bad pixel.
            int d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
            total += d;
            badPixels += d > 24;
        }
    }
    backend::destroySurface(golden);
    // The two limits catch different faults. A shift of 2 over the whole picture gives a mean of 2
    // with no bad pixel, while 41 pixels off by 255 give a mean of about 0.54 but too many bad
    // ones.
    const double meanDifference = double(total) / (160.0 * 120.0);
    const std::string actual = std::string(QUONTA_BINARY_DIR) + "/scene-software-actual.png";
    // The rendered picture is saved when either limit is passed, so that the path in the failure
    // messages leads to a file.
    if (meanDifference > 1.0 || badPixels > 40) backend::savePng(frame.shot(), actual);
    EXPECT_LE(meanDifference, 1.0) << "see " << actual;
    EXPECT_LE(badPixels, 40) << "see " << actual;
}

TEST(GoldenImage, TheComparisonNoticesAMissingDrawable) {
    // Guards the tolerance itself: dropping the label must fail the comparison.
    testing::OffscreenFrame with(160, 120), without(160, 120);
    RefPtr<Node> a = buildScene();
    RefPtr<Node> b = buildScene();
    b->getChildren()[3]->setVisible(false);  // the label
    with.draw(a.get());
    without.draw(b.get());
    int badPixels = 0;
    for (int y = 0; y < 120; ++y) {
        for (int x = 0; x < 160; ++x) {
            Color4B p = backend::surfacePixel(with.shot(), x, y), q = backend::surfacePixel(without.shot(), x, y);
            // Uses the same measure and limits as the comparison above; if 24 or 40 changes there,
            // it must change here too, or this check no longer guards that tolerance.
            badPixels += std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)}) > 24;
        }
    }
    EXPECT_GT(badPixels, 40);
}

// Its TearDown runs once after the program's last test, which empties the shared caches before
// static destruction begins.
class GoldenImageEnvironment : public ::testing::Environment {
    void TearDown() override {
        TextRenderer::getInstance().clear();
        TextureCache::getInstance().removeAllTextures();
        AutoreleasePool::current().drain();
    }
};
// Initializing this constant registers the environment before main runs the tests. GoogleTest
// takes ownership of the object, so it must not be deleted here.
const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new GoldenImageEnvironment);

}  // namespace
}  // namespace engine

/*
 * Loads particle effects from plist files, steps them by hand and checks settings, particle
 * counts, drawing and logging. Fixture files cover both emitter modes, textures beside the plist
 * or embedded in it, and broken input; a last test loads the effects under res/. Time passes only
 * through update(), so counts follow from rate × seconds. LogCapture is part of the contract here:
 * good files must load silently, while bad ones must leave a line.
 */
#include "engine/scene/ParticleSystem.h"

#include <gtest/gtest.h>

#include "OffscreenFrame.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/ImageTexture.h"
#include "engine/render/TextureCache.h"
#include "engine/backend/Platform.h"

namespace engine {
namespace {

const std::string kFixtures = "tests/engine/render/fixtures/";

class ParticleSystemTest : public ::testing::Test {
protected:
    // Textures are shared through a singleton cache, so it is emptied here to keep one test's
    // textures, or their failed loads, out of the next.
    void TearDown() override {
        TextureCache::getInstance().removeAllTextures();
        Director::getInstance().reset();
        AutoreleasePool::current().drain();
    }
    static void run(ParticleSystem* p, float seconds) {
        // Steps at 60 updates per second. The 1e-4 slack absorbs the rounding that builds up in t,
        // which could otherwise add a step: 0.2 s gives 12 updates.
        for (float t = 0; t < seconds - 1e-4f; t += 1.f / 60) p->update(1.f / 60);
    }
};

TEST_F(ParticleSystemTest, ReadsTheEmitterSettingsAndItsTexture) {
    struct Case { const char* file; ParticleSystem::EmitterMode mode; BlendMode blend; float duration; };
    const Case cases[] = {
        {"fire.plist", ParticleSystem::EmitterMode::EmitterGravity, BlendMode::BlendAlpha, 0.5f},  // file beside it
        {"ring.plist", ParticleSystem::EmitterMode::EmitterRadius, BlendMode::BlendAdditive, -1.f},  // embedded gzip
    };
    for (const Case& c : cases) {
        // A new capture for each file, so the empty-log check below judges that file alone.
        LogCapture log;
        ParticleSystem* p = ParticleSystem::create(kFixtures + c.file);
        ASSERT_TRUE(p) << c.file;
        EXPECT_EQ(p->getEmitterMode(), c.mode) << c.file;
        EXPECT_EQ(p->getBlendMode(), c.blend) << c.file;
        EXPECT_FLOAT_EQ(p->getDuration(), c.duration) << c.file;
        EXPECT_EQ(p->getTotalParticles(), 50) << c.file;
        EXPECT_FLOAT_EQ(p->getEmissionRate(), 50.f) << c.file;  // maxParticles / lifespan
        EXPECT_EQ(p->getPosition(), Vec2(40, 30)) << c.file;
        ASSERT_TRUE(p->getTexture()) << c.file;
        EXPECT_EQ(p->getTexture()->pixelWidth(), 16) << c.file;
        EXPECT_TRUE(log.lines().empty()) << c.file;
    }
}

TEST_F(ParticleSystemTest, EmitsAtItsRateStopsAfterItsDurationAndRemovesItself) {
    RefPtr<Node> parent = Node::create();
    ParticleSystem* p = ParticleSystem::create(kFixtures + "fire.plist");
    // A fixed seed makes the random spread of the particles repeatable.
    p->setRandomSeed(7);
    p->setAutoRemoveOnFinish(true);
    parent->addChild(p);
    // 50 particles a second for 0.2 s gives 10.
    run(p, 0.2f);
    EXPECT_NEAR(p->getParticleCount(), 10, 1);
    run(p, 0.4f);  // past the 0.5 s duration
    EXPECT_FALSE(p->isActive());
    int left = p->getParticleCount();
    // 0.6 s have passed, but emission ended at 0.5 s: 50 × 0.5 = 25. With a life of one second,
    // none has died yet.
    EXPECT_NEAR(left, 25, 2);
    run(p, 0.3f);
    EXPECT_LE(p->getParticleCount(), left);
    // This brings the total to 1.9 s. The last particle was born near 0.5 s and is gone by about
    // 1.5 s, after which the system leaves its parent. p is still read below, so the autorelease
    // pool must not be drained before TearDown.
    run(p, 1.0f);  // every particle has lived its second
    EXPECT_EQ(p->getParticleCount(), 0);
    EXPECT_EQ(p->getParent(), nullptr);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

TEST_F(ParticleSystemTest, NeverHoldsMoreThanItsMaximumAndRadialParticlesStayOnTheirRing) {
    RefPtr<ParticleSystem> p = ParticleSystem::create(kFixtures + "ring.plist");
    p->setRandomSeed(3);
    p->setEmissionRate(1000);  // far more than 50 live particles can hold
    // 1000 a second for 2 s asks for 2000 particles, yet the count must stop at 50. The file's
    // duration of -1 means emission has no end, so the system is still active.
    run(p.get(), 2.f);
    EXPECT_EQ(p->getParticleCount(), 50);
    EXPECT_TRUE(p->isActive());
    p->resetSystem();
    EXPECT_EQ(p->getParticleCount(), 0);
}

TEST_F(ParticleSystemTest, DrawsItsParticlesAroundTheEmitter) {
    RefPtr<ParticleSystem> p = ParticleSystem::create(kFixtures + "ring.plist");
    p->setRandomSeed(1);
    run(p.get(), 1.f);
    // The file places the emitter at (40, 30), the middle of this 80 × 60 canvas.
    testing::OffscreenFrame frame(80, 60);
    frame.draw(p.get());
    int lit = 0;
    for (int x = 0; x < 80; ++x)
        for (int y = 0; y < 60; ++y) lit += frame.pixel(float(x), float(y)).r > 40;
    EXPECT_GT(lit, 50);
    EXPECT_EQ(frame.renderer().lastFrameStats().drawCalls, 1);  // one mesh for every particle
}

TEST_F(ParticleSystemTest, BadFilesMakeNoEffectAndAMissingTextureBecomesADot) {
    LogCapture log;
    EXPECT_EQ(ParticleSystem::create(kFixtures + "missing.plist"), nullptr);
    EXPECT_EQ(ParticleSystem::create(kFixtures + "sheet.png"), nullptr);
    const std::string empty = "<plist><dict><key>maxParticles</key><integer>0</integer></dict></plist>";
    EXPECT_EQ(ParticleSystem::createWithData(empty.data(), empty.size(), "empty.plist"), nullptr);
    // One line for each refusal: a file that is absent, an image that is no plist, and a plist
    // with room for no particles.
    EXPECT_EQ(log.lines().size(), 3u);

    ParticleSystem* dot = ParticleSystem::create(kFixtures + "nodot.plist");
    ASSERT_TRUE(dot);
    ASSERT_TRUE(dot->getTexture());
    // Unlike the cases above, a texture that can't be found doesn't stop the effect; it is logged
    // and replaced.
    EXPECT_TRUE(log.contains("no-such-dot.png"));
}

TEST_F(ParticleSystemTest, FilesFromOtherDesignersLoadAsTheyAreWritten) {
    const std::string folder = kFixtures + "particles/";
    LogCapture log;
    RefPtr<ParticleSystem> radial = ParticleSystem::create(folder + "particle-type-radial.plist");
    ASSERT_TRUE(radial);
    EXPECT_EQ(radial->getEmitterMode(), ParticleSystem::EmitterMode::EmitterRadius) << "the mode under particleType";

    RefPtr<ParticleSystem> additive = ParticleSystem::create(folder + "blend-additive-flag.plist");
    ASSERT_TRUE(additive);
    // The flag must win over the blend function pair that the same file holds.
    EXPECT_EQ(additive->getBlendMode(), BlendMode::BlendAdditive) << "blendAdditive over an alpha pair";

    // A TIFF decodes premultiplied; the texture must hold the straight colours it was saved with.
    RefPtr<ParticleSystem> tiff = ParticleSystem::create(folder + "embedded-tiff.plist");
    ASSERT_TRUE(tiff);
    auto* texture = dynamic_cast<ImageTexture*>(tiff->getTexture());
    ASSERT_TRUE(texture);
    ASSERT_EQ(texture->pixelWidth(), 4);
    const Color4B inside = backend::surfacePixel(texture->surface(), 1, 2);
    // Half-transparent orange: premultiplied at alpha 128, green 128 becomes about 64, and 64 ×
    // 255 / 128 gives 127.5 back. That rounding is why 1 is allowed.
    EXPECT_NEAR(inside.r, 255, 1);
    EXPECT_NEAR(inside.g, 128, 1);
    EXPECT_EQ(inside.b, 0);
    EXPECT_EQ(inside.a, 128);
    EXPECT_EQ(backend::surfacePixel(texture->surface(), 0, 0), Color4B(255, 255, 255, 255));
    // The message is built only if the check fails, so front() then has a line to read.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();

    // Damaged embedded data: the effect still plays, with the dot, and the log names the data.
    RefPtr<ParticleSystem> damaged = ParticleSystem::create(folder + "embedded-damaged.plist");
    ASSERT_TRUE(damaged);
    ASSERT_TRUE(damaged->getTexture());
    // The same capture has run since the start of the test, so a count of 1 also means the earlier
    // files logged nothing.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("textureImageData"), std::string::npos) << log.lines()[0];
    // The texture's file name must stay out of the log: the embedded data is what failed.
    EXPECT_EQ(log.lines()[0].find("spark-that-is-not-there.png"), std::string::npos) << log.lines()[0];
    // Compared last because loading this file logs a line of its own, which would upset the count
    // above. Equal pointers mean both effects share one dot texture.
    EXPECT_EQ(damaged->getTexture(), ParticleSystem::create(kFixtures + "nodot.plist")->getTexture());
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST(GameEffects, EveryParticleFileOfTheGameLoadsCleanly) {
    // A failed ASSERT ends the test at the first bad file, and its message names it.
    for (int i = 1; i <= 14; ++i) {
        const std::string name = "res/nine_" + std::to_string(i) + ".plist";
        ASSERT_TRUE(FileUtils::getInstance().isFileExist(name)) << name << " is committed under res/";
        LogCapture log;
        RefPtr<ParticleSystem> p = ParticleSystem::create(name);
        ASSERT_TRUE(p) << name;
        EXPECT_TRUE(log.lines().empty()) << name << ": " << (log.lines().empty() ? "" : log.lines()[0]);
        // Half a second of updates, after which some particles must be alive.
        for (int f = 0; f < 30; ++f) p->update(1.f / 60);
        EXPECT_GT(p->getParticleCount(), 0) << name;
    }
    // A plain TEST has no fixture, so it empties the texture cache and the pool itself.
    TextureCache::getInstance().removeAllTextures();
    AutoreleasePool::current().drain();
}

}  // namespace
}  // namespace engine

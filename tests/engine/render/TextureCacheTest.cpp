#include "engine/render/TextureCache.h"

#include <gtest/gtest.h>

#include "engine/base/Log.h"

namespace engine {
namespace {

const std::string kFixtures = "tests/engine/render/fixtures/";

class TextureCacheTest : public ::testing::Test {
protected:
    void TearDown() override {
        cache.removeAllTextures();
        AutoreleasePool::current().drain();
    }
    TextureCache& cache = TextureCache::getInstance();
};

TEST_F(TextureCacheTest, LoadsAnImageOnceAndSharesIt) {
    Texture* a = cache.addImage(kFixtures + "tile.png");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->pixelWidth(), 6);
    EXPECT_EQ(a->pixelHeight(), 4);
    EXPECT_EQ(cache.addImage(kFixtures + "tile.png"), a);
    EXPECT_EQ(cache.getTextureForKey(kFixtures + "tile.png"), a);
    EXPECT_EQ(cache.size(), 1u);
}

TEST_F(TextureCacheTest, MissingOrDamagedImagesGiveNullAndALogLine) {
    for (const std::string name : {"no-such.png", "damaged.png"}) {
        LogCapture log;
        EXPECT_EQ(cache.addImage(kFixtures + name), nullptr) << name;
        EXPECT_TRUE(log.contains(name)) << name;
    }
    EXPECT_EQ(cache.addImage(""), nullptr);
    EXPECT_EQ(cache.size(), 0u);
}

TEST_F(TextureCacheTest, RemovesOnlyTexturesNobodyHolds) {
    RefPtr<Texture> held = cache.addImage(kFixtures + "tile.png");
    cache.addImage(kFixtures + "dot.png");
    AutoreleasePool::current().drain();
    cache.removeUnusedTextures();
    EXPECT_EQ(cache.size(), 1u);
    EXPECT_EQ(cache.getTextureForKey(kFixtures + "tile.png"), held.get());
}

}  // namespace
}  // namespace engine

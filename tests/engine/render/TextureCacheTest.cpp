#include "engine/render/TextureCache.h"

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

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

// A name is looked up by name once found; a change of search paths must make it resolve again,
// or a picture put in front (a translation's own art, say) would never be seen.
TEST_F(TextureCacheTest, ANameResolvesAgainOnceTheSearchPathsChange) {
    FileUtils& files = FileUtils::getInstance();
    const std::vector<std::string> kept = files.getSearchPaths();
    files.setSearchPaths({kFixtures});
    Texture* tile = cache.addImage("tile.png");
    ASSERT_TRUE(tile);
    EXPECT_EQ(cache.addImage("tile.png"), tile);
    // The same name now names another file: the dot picture, found through a path put in front.
    files.addSearchPath(kFixtures + "renamed", /*front=*/true);
    Texture* again = cache.addImage("tile.png");
    files.setSearchPaths(kept);
    ASSERT_TRUE(again);
    EXPECT_NE(again, tile);
    EXPECT_EQ(again->pixelWidth(), cache.addImage(kFixtures + "dot.png")->pixelWidth());
}

// Dropping textures must drop the names that led to them, or a name would hand out a freed one.
TEST_F(TextureCacheTest, ANameFoundBeforeTheTexturesWereDroppedLoadsAFreshOne) {
    Texture* first = cache.addImage(kFixtures + "tile.png");
    ASSERT_TRUE(first);
    AutoreleasePool::current().drain();
    cache.removeUnusedTextures();
    EXPECT_EQ(cache.size(), 0u);
    Texture* second = cache.addImage(kFixtures + "tile.png");
    ASSERT_TRUE(second);
    EXPECT_EQ(cache.size(), 1u);
    EXPECT_EQ(second->pixelWidth(), 6);
}

}  // namespace
}  // namespace engine

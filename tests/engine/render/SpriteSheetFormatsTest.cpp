// Every sheet format the frame cache reads, checked pixel for pixel: each frame of a sheet packed
// by tools/assets/packsheet.py (trimmed, and turned where the format can say so), unpacked from
// the sheet's texture by what the frame says (rectangle, rotation, offset, untrimmed size), must
// give exactly the picture's own unpacked file.
#include "engine/scene/SpriteFrameCache.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/backend/Platform.h"
#include "engine/director/Director.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"

namespace engine {
namespace {

const std::string kSheets = "tests/engine/render/fixtures/sheets/";

// An image file's pixels, RGBA rows top first.
struct Pixels {
    int width = 0, height = 0;
    std::vector<uint32_t> rgba;
    uint32_t at(int x, int y) const { return rgba[size_t(y * width + x)]; }
};

Pixels decoded(const std::string& path) {
    std::ifstream in(std::string(QUONTA_SOURCE_DIR) + "/" + path, std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    Pixels out;
    backend::Surface* surface = backend::decodeImage(bytes.data(), bytes.size());
    EXPECT_TRUE(surface) << path << " is missing or damaged";
    if (!surface) return out;
    out.width = backend::surfaceWidth(surface);
    out.height = backend::surfaceHeight(surface);
    const uint8_t* p = backend::surfacePixels(surface);
    for (int i = 0; i < out.width * out.height; ++i, p += 4) out.rgba.push_back(uint32_t(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3]);
    backend::destroySurface(surface);
    return out;
}

// The untrimmed upright picture a frame describes, taken out of its sheet's texture.
Pixels unpacked(const SpriteFrame& frame, const Pixels& sheet) {
    const Rect& r = frame.getRectInPixels();
    const Size original = frame.getOriginalSizeInPixels();
    const Vec2 offset = frame.getOffsetInPixels();  // y up
    Pixels out{int(original.width), int(original.height), {}};
    out.rgba.assign(size_t(out.width * out.height), 0);
    const int w = int(r.size.width), h = int(r.size.height);
    const int left = int(original.width / 2 + offset.x - float(w) / 2);
    const int top = int(original.height / 2 - offset.y - float(h) / 2);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Stored a quarter turn clockwise, the picture's (x, y) is at (h - 1 - y, x).
            const int sx = int(r.minX()) + (frame.isRotated() ? h - 1 - y : x);
            const int sy = int(r.minY()) + (frame.isRotated() ? x : y);
            if (left + x < 0 || top + y < 0 || left + x >= out.width || top + y >= out.height) continue;
            out.rgba[size_t((top + y) * out.width + left + x)] = sheet.at(sx, sy);
        }
    }
    return out;
}

class SpriteSheetFormats : public ::testing::Test {
protected:
    void TearDown() override {
        SpriteFrameCache::getInstance().removeSpriteFrames();
        TextureCache::getInstance().removeAllTextures();
        Director::getInstance().reset();
        AutoreleasePool::current().drain();
    }
};

TEST_F(SpriteSheetFormats, EveryFrameOfEveryFormatUnpacksToItsPictureAndSizesItsSprite) {
    struct Picture {
        const char* name;
        std::vector<const char*> aliases;  // format 3 only
    };
    const Picture pictures[] = {
        {"arrow.png", {"arrow-alias.png"}},  // trimmed; turned in formats 2 and 3
        {"tall.png", {}},                    // untrimmed; turned in formats 2 and 3
        {"badge.png", {"badge-a.png", "badge-b.png"}},
    };
    SpriteFrameCache& cache = SpriteFrameCache::getInstance();
    for (int format = 0; format <= 3; ++format) {
        cache.removeSpriteFrames();
        const std::string base = kSheets + "format" + std::to_string(format);
        ASSERT_EQ(cache.addSpriteFramesWithFile(base + ".plist"), 3u) << base;
        const Pixels sheet = decoded(base + ".png");
        for (const Picture& p : pictures) {
            const Pixels want = decoded(kSheets + "pictures/" + p.name);
            std::vector<std::string> names = {p.name};
            if (format == 3) names.insert(names.end(), p.aliases.begin(), p.aliases.end());
            for (const std::string& name : names) {
                SCOPED_TRACE("format " + std::to_string(format) + ", frame " + name);
                SpriteFrame* frame = cache.getSpriteFrameByName(name);
                ASSERT_TRUE(frame);
                const Pixels got = unpacked(*frame, sheet);
                ASSERT_EQ(got.width, want.width);
                ASSERT_EQ(got.height, want.height);
                int wrong = 0;
                for (size_t i = 0; i < want.rgba.size(); ++i) wrong += got.rgba[i] != want.rgba[i];
                EXPECT_EQ(wrong, 0) << "pixels that differ";
                Sprite* sprite = Sprite::createWithSpriteFrameName(name);
                ASSERT_TRUE(sprite);
                EXPECT_EQ(sprite->getContentSize(), Size(float(want.width), float(want.height)));
            }
        }
    }
}
TEST_F(SpriteSheetFormats, TurnedFormatThreeFramesTakeTheirSizesFromTheSpriteKeys) {
    ASSERT_EQ(SpriteFrameCache::getInstance().addSpriteFramesWithFile(kSheets + "format3.plist"), 3u);
    SpriteFrame* arrow = SpriteFrameCache::getInstance().getSpriteFrameByName("arrow.png");
    ASSERT_TRUE(arrow);
    EXPECT_TRUE(arrow->isRotated());
    EXPECT_EQ(arrow->getRectInPixels().size, Size(8, 6));         // spriteSize, upright
    EXPECT_EQ(arrow->getOriginalSizeInPixels(), Size(12, 8));     // spriteSourceSize
    EXPECT_EQ(arrow->getOffsetInPixels(), Vec2(1, 1));
    EXPECT_EQ(SpriteFrameCache::getInstance().getSpriteFrameByName("arrow-alias.png"), arrow);
}

}  // namespace
}  // namespace engine

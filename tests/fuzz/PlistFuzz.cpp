// Plist text from outside: the reader, then the sprite-sheet and particle readers built on it.
// None may crash, hang or read out of bounds, whatever the bytes.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Plist.h"
#include "engine/render/ImageTexture.h"
#include "engine/render/Renderer.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/SpriteFrameCache.h"

namespace {

using namespace engine;

// Takes the triangles and checks their indices, drawing nothing.
class CheckingRenderer final : public Renderer {
public:
    void beginFrame(const ViewMapping& m, Color4B) override { mapping_ = m; }
    void endFrame() override {}
    void drawTriangles(const Texture*, const Vertex*, int n, const uint16_t* idx, int m, BlendMode) override {
        // Each of the m indices must name one of the n vertices: with n at 4, index 3 passes and 4
        // traps.
        for (int i = 0; i < m; ++i) {
            if (idx[i] >= n) __builtin_trap();
        }
    }
    void pushClipRect(const Rect&) override {}
    void popClipRect() override {}
    const ViewMapping& mapping() const override { return mapping_; }

private:
    ViewMapping mapping_;
};

// Calls every accessor on every value whatever its type, so mismatched reads are tried too; the
// sum gives the results a use.
double walk(const PlistValue& v, int depth) {
    double sum = v.asDouble() + double(v.asInt()) + (v.asBool() ? 1 : 0) + double(v.asString().size()) +
                 double(v.asData().size());
    // Bounds the recursion on deeply nested input: a value at depth 201 is still read, but its
    // children are not.
    if (depth > 200) return sum;
    for (const PlistValue& item : v.items()) sum += walk(item, depth + 1);
    for (const auto& [key, value] : v.entries()) sum += walk(value, depth + 1) + double(key.size());
    return sum;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Texture* sheet = [] {
        std::vector<uint8_t> px(64 * 64 * 4, 255);
        Texture* t = ImageTexture::createWithPixels(64, 64, px.data());
        // The texture is shared by all inputs, so it needs a reference that outlasts the pool
        // drain at the end of each run.
        t->retain();
        return t;
    }();
    LogCapture quiet;  // bad input logs a line each time; keep the run fast
    const char* text = reinterpret_cast<const char*>(data);

    if (auto root = parsePlist(text, size, "fuzz.plist")) {
        // The volatile store keeps the compiler from dropping the walk as unused work.
        volatile double sink = walk(*root, 0);
        (void)sink;
    }

    SpriteFrameCache& frames = SpriteFrameCache::getInstance();
    frames.addSpriteFramesWithData(text, size, sheet, "fuzz-sheet.plist");
    // The cache outlives the call, so frames left in it would make one input's result depend on
    // those before it.
    frames.removeSpriteFrames();

    if (ParticleSystem* particles = ParticleSystem::createWithData(text, size, "fuzz/particles.plist")) {
        // A fixed seed lets a failing input be replayed with the same particles.
        particles->setRandomSeed(1);
        CheckingRenderer renderer;
        renderer.beginFrame(ViewMapping{}, Color4B());
        // Four steps of 0.25 simulate one second, with a draw after each to check the indices as
        // particles change.
        for (int i = 0; i < 4; ++i) {
            particles->update(0.25f);
            particles->draw(renderer, AffineTransform::identity());
        }
        renderer.endFrame();
    }
    // No main loop runs here to empty the pool, so autoreleased objects would pile up from input
    // to input.
    AutoreleasePool::current().drain();
    return 0;
}

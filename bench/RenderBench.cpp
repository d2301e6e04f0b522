// One frame of 1,000 rotated, scaled, alpha-blended sprites on the offscreen software canvas:
// drawn by the engine (node tree, transforms, batching) and by a raw loop that builds the same
// vertices by hand and submits them in one geometry call (the seam's drawGeometry is a direct
// SDL_RenderGeometryRaw). Both rotate every sprite a little each frame so nothing is cached.
// Run both in one process; the engine should stay within 1.5x of the raw loop.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>
#include <numbers>
#include <random>
#include <vector>

#include "engine/backend/Platform.h"
#include "engine/base/RefPtr.h"
#include "engine/render/ImageTexture.h"
#include "engine/render/SdlRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

// Counts heap allocations, so the engine's frame can show it allocates nothing once warm.
std::atomic<long> g_allocations{0};
// Out of line, so the compiler does not pair malloc with a delete it cannot see through.
__attribute__((noinline)) void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
__attribute__((noinline)) void operator delete(void* p) noexcept { std::free(p); }
__attribute__((noinline)) void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using namespace engine;

constexpr int kSprites = 1000;
constexpr int kWidth = 540, kHeight = 960;
constexpr int kTextureSide = 48;

struct Placement { Vec2 position; float rotation, scale; uint8_t alpha; };

std::vector<Placement> placements() {
    std::mt19937 random(12345);
    std::uniform_real_distribution<float> x(0, kWidth), y(0, kHeight), angle(0, 360), scale(0.5f, 1.5f);
    std::uniform_int_distribution<int> alpha(128, 255);
    std::vector<Placement> out;
    for (int i = 0; i < kSprites; ++i) out.push_back({{x(random), y(random)}, angle(random), scale(random), uint8_t(alpha(random))});
    return out;
}

RefPtr<Texture> makeTexture() {
    std::vector<uint8_t> px(kTextureSide * kTextureSide * 4);
    for (int i = 0; i < kTextureSide * kTextureSide; ++i) {
        px[size_t(i) * 4 + 0] = uint8_t(60 + i % 150);
        px[size_t(i) * 4 + 1] = 150;
        px[size_t(i) * 4 + 2] = 220;
        px[size_t(i) * 4 + 3] = 255;
    }
    return RefPtr<Texture>(ImageTexture::createWithPixels(kTextureSide, kTextureSide, px.data()));
}

ViewMapping fullCanvas() {
    ViewMapping m;
    m.pixelWidth = kWidth;
    m.pixelHeight = kHeight;
    return m;
}

void BM_EngineSprites(benchmark::State& state) {
    backend::initialise();
    backend::Canvas* canvas = backend::createOffscreenCanvas(kWidth, kHeight);
    SdlRenderer renderer(canvas);
    RefPtr<Texture> texture = makeTexture();
    RefPtr<Node> root = Node::create();
    std::vector<Sprite*> sprites;
    for (const Placement& p : placements()) {
        Sprite* s = Sprite::createWithTexture(texture.get());
        s->setPosition(p.position);
        s->setRotation(p.rotation);
        s->setScale(p.scale);
        s->setOpacity(p.alpha);
        root->addChild(s);
        sprites.push_back(s);
    }
    AutoreleasePool::current().drain();
    const ViewMapping mapping = fullCanvas();
    auto frame = [&] {
        for (Sprite* s : sprites) s->setRotation(s->getRotation() + 0.5f);
        renderer.beginFrame(mapping, Color4B(0, 0, 0, 255));
        root->visit(renderer, AffineTransform::identity(), false);
        renderer.endFrame();
    };
    frame();  // warm: buffers reach their size and the texture is uploaded
    const long before = g_allocations.load();
    for (auto _ : state) frame();
    state.counters["allocs_per_frame"] =
        double(g_allocations.load() - before) / double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["draw_calls"] = renderer.lastFrameStats().drawCalls;
    root = nullptr;
    backend::destroyCanvas(canvas);
}
BENCHMARK(BM_EngineSprites)->Unit(benchmark::kMillisecond);

void BM_RawGeometrySprites(benchmark::State& state) {
    backend::initialise();
    backend::Canvas* canvas = backend::createOffscreenCanvas(kWidth, kHeight);
    RefPtr<Texture> texture = makeTexture();
    auto* surface = static_cast<backend::Surface*>(texture->backendHandle());
    std::vector<Placement> sprites = placements();
    std::vector<backend::PixelVertex> vertices(kSprites * 4);
    std::vector<uint16_t> indices;
    for (int i = 0; i < kSprites; ++i) {
        const auto b = uint16_t(i * 4);
        for (uint16_t k : {0, 1, 2, 0, 2, 3}) indices.push_back(uint16_t(b + k));
    }
    const float half = kTextureSide * 0.5f;
    const float corner[4][2] = {{-half, -half}, {half, -half}, {half, half}, {-half, half}};
    const float uv[4][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    for (auto _ : state) {
        for (int i = 0; i < kSprites; ++i) {
            Placement& p = sprites[size_t(i)];
            p.rotation += 0.5f;
            const float r = -p.rotation * std::numbers::pi_v<float> / 180.f;
            const float c = std::cos(r) * p.scale, s = std::sin(r) * p.scale;
            for (int k = 0; k < 4; ++k) {
                const float x = corner[k][0], y = corner[k][1];
                const float wx = p.position.x + c * x - s * y, wy = p.position.y + s * x + c * y;
                vertices[size_t(i * 4 + k)] = {wx, float(kHeight) - wy, 255, 255, 255, p.alpha, uv[k][0], uv[k][1]};
            }
        }
        backend::clearCanvas(canvas, Color4B(0, 0, 0, 255));
        backend::drawGeometry(canvas, surface, vertices.data(), int(vertices.size()), indices.data(), int(indices.size()),
                              backend::Blend{});
    }
    backend::destroyCanvas(canvas);
}
BENCHMARK(BM_RawGeometrySprites)->Unit(benchmark::kMillisecond);

// The engine's own share of a frame: walking the tree and building the batch, with a renderer
// that rasterises nothing.
class CountingRenderer final : public Renderer {
public:
    void beginFrame(const ViewMapping& m, Color4B) override { mapping_ = m; }
    void endFrame() override {}
    void drawTriangles(const Texture*, const Vertex* v, int n, const uint16_t*, int, BlendMode) override {
        sink_ += v[n - 1].position.x;
    }
    void pushClipRect(const Rect&) override {}
    void popClipRect() override {}
    const ViewMapping& mapping() const override { return mapping_; }
    float sink_ = 0;

private:
    ViewMapping mapping_;
};

void BM_EngineTreeWalkOnly(benchmark::State& state) {
    RefPtr<Texture> texture = makeTexture();
    RefPtr<Node> root = Node::create();
    std::vector<Sprite*> sprites;
    for (const Placement& p : placements()) {
        Sprite* s = Sprite::createWithTexture(texture.get());
        s->setPosition(p.position);
        s->setScale(p.scale);
        root->addChild(s);
        sprites.push_back(s);
    }
    AutoreleasePool::current().drain();
    CountingRenderer renderer;
    for (auto _ : state) {
        for (Sprite* s : sprites) s->setRotation(s->getRotation() + 0.5f);
        renderer.beginFrame(fullCanvas(), Color4B());
        root->visit(renderer, AffineTransform::identity(), false);
        renderer.endFrame();
    }
    benchmark::DoNotOptimize(renderer.sink_);
}
BENCHMARK(BM_EngineTreeWalkOnly)->Unit(benchmark::kMicrosecond);

}  // namespace

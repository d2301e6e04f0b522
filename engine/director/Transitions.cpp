// The four scene changes the game uses. Each draws the two scenes with a transform or a
// colour over them; none changes the scenes' own nodes.
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/actions/Easing.h"
#include "engine/director/TransitionCrossFade.h"
#include "engine/director/TransitionFade.h"
#include "engine/director/TransitionFlipX.h"
#include "engine/director/TransitionSlideInR.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {
// A horizontal squash about the vertical centre line of a `width` wide area.
AffineTransform squashX(float factor, float width) {
    AffineTransform t;
    t.a = factor;
    t.tx = width * 0.5f * (1.f - factor);
    return t;
}
}  // namespace

TransitionFlipX* TransitionFlipX::create(float duration, Scene* scene) {
    auto* t = new TransitionFlipX(duration, scene);
    t->autorelease();
    return t;
}

void TransitionFlipX::drawTransition(Renderer& renderer, float t) {
    float width = getContentSize().width;
    // The first half turns the old scene from flat to edge-on, the second the new one back.
    if (t < 0.5f) {
        float angle = t * 2.f * std::numbers::pi_v<float> * 0.5f;
        drawScene(renderer, getOutScene(), squashX(std::cos(angle), width));
    } else {
        float angle = (1.f - t) * 2.f * std::numbers::pi_v<float> * 0.5f;
        drawScene(renderer, getInScene(), squashX(std::cos(angle), width));
    }
}

TransitionSlideInR* TransitionSlideInR::create(float duration, Scene* scene) {
    auto* t = new TransitionSlideInR(duration, scene);
    t->autorelease();
    return t;
}

void TransitionSlideInR::drawTransition(Renderer& renderer, float t) {
    drawScene(renderer, getOutScene(), AffineTransform::identity());
    AffineTransform shift;
    shift.tx = getContentSize().width * (1.f - easing::easeOut(t, 2.f));
    drawScene(renderer, getInScene(), shift);
}

TransitionFade* TransitionFade::create(float duration, Scene* scene, Color3B color) {
    auto* t = new TransitionFade(duration, scene, color);
    t->autorelease();
    return t;
}

TransitionFade::TransitionFade(float duration, Scene* scene, Color3B color)
    : TransitionScene(duration, scene), color_(color) {}

void TransitionFade::drawTransition(Renderer& renderer, float t) {
    float cover = t < 0.5f ? t * 2.f : (1.f - t) * 2.f;
    drawScene(renderer, t < 0.5f ? getOutScene() : getInScene(), AffineTransform::identity());
    drawFill(renderer, Color4B(color_, uint8_t(std::lround(cover * 255.f))));
}

// Forwards to the real renderer with every vertex's alpha multiplied by a factor.
class TransitionCrossFade::FadingRenderer : public Renderer {
public:
    Renderer* target = nullptr;  // borrowed for one drawTransition call
    float alpha = 1.f;

    void beginFrame(const ViewMapping& mapping, Color4B clear) override { target->beginFrame(mapping, clear); }
    void endFrame() override { target->endFrame(); }
    void drawTriangles(const Texture* texture, const Vertex* vertices, int vertexCount, const uint16_t* indices,
                       int indexCount, BlendMode blend) override {
        if (vertexCount <= 0) return;
        // The scratch buffer keeps its capacity: no allocation once the largest batch was seen.
        scratch_.assign(vertices, vertices + vertexCount);
        for (Vertex& v : scratch_) v.color.a = uint8_t(std::lround(float(v.color.a) * alpha));
        target->drawTriangles(texture, scratch_.data(), vertexCount, indices, indexCount, blend);
    }
    void pushClipRect(const Rect& worldRect) override { target->pushClipRect(worldRect); }
    void popClipRect() override { target->popClipRect(); }
    const ViewMapping& mapping() const override { return target->mapping(); }
    bool blendsExactly(const BlendMode& blend) const override { return target->blendsExactly(blend); }

private:
    std::vector<Vertex> scratch_;
};

TransitionCrossFade* TransitionCrossFade::create(float duration, Scene* scene) {
    auto* t = new TransitionCrossFade(duration, scene);
    t->autorelease();
    return t;
}

TransitionCrossFade::TransitionCrossFade(float duration, Scene* scene)
    : TransitionScene(duration, scene), fading_(std::make_unique<FadingRenderer>()) {}

TransitionCrossFade::~TransitionCrossFade() = default;

void TransitionCrossFade::drawTransition(Renderer& renderer, float t) {
    drawScene(renderer, getOutScene(), AffineTransform::identity());
    fading_->target = &renderer;
    fading_->alpha = t;
    drawScene(*fading_, getInScene(), AffineTransform::identity());
    fading_->target = nullptr;
}

}  // namespace engine

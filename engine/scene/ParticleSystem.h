#pragma once
// A particle effect read from a particle .plist (the common emitter format): gravity or radial
// emitters (emitterType or particleType 1), start and finish colours, sizes and spins with their
// variances, lifetimes, emission rate, duration, blending (blendAdditive, or the GL pair
// blendFuncSource/blendFuncDestination) and a texture that is either a named file beside the
// plist or embedded as base64 data (gzip, zlib or plain; PNG or TIFF). Every texture is held as
// straight alpha: a TIFF, which decodes premultiplied, is divided back by its alpha on decode.
// Blending: the pair is drawn as written (GL's numbers; SRC_ALPHA/ONE_MINUS_SRC_ALPHA when the
// file gives none; blendAdditive, when set, is SRC_ALPHA/ONE). A pair whose source factor is ONE
// is one written for premultiplied colours, and is drawn as the texture and particle colours
// multiplied by their alpha would look under it: ONE/ONE_MINUS_SRC_ALPHA is then plain
// source-over, ONE/ONE light added by alpha. Where the renderer has an exact equivalent among
// SDL's own modes it is used; otherwise a GL or GLES renderer takes the pair as a mode of its
// own, and a renderer that takes none (the software one) draws the nearest of its modes, with
// one log line per file naming the pair.
// When no texture can be had (the file is missing, the embedded data is damaged) the effect still
// plays with a soft white dot, and one log line names what failed. The keys read are listed in
// docs/architecture.md; other keys are ignored. Particles live in this node's space, so moving,
// scaling or fading the node moves, scales or fades the whole effect. It steps with the
// scheduler's dt while the node is running. Main thread only.

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace engine {

class PlistValue;

class ParticleSystem : public Node {
public:
    enum class EmitterMode : uint8_t { EmitterGravity, EmitterRadius };

    // The effect in `plistFile`; null (with a log line) when the file is missing or damaged.
    // A texture that cannot be loaded is replaced by a soft white dot, with a log line.
    static ParticleSystem* create(const std::string& plistFile);
    // The same from plist text in memory; `name` is used in log lines and as the texture key,
    // and texture files are looked for beside it.
    static ParticleSystem* createWithData(const char* text, size_t size, const std::string& name);

    // [SECTION] Running
    // Stops emitting; living particles finish their lives.
    void stopSystem();
    // Starts over: no particles, emission from the beginning of the duration.
    void resetSystem();
    // True while emitting.
    bool isActive() const { return active_; }
    int getParticleCount() const { return int(particles_.size()); }
    int getTotalParticles() const { return maxParticles_; }
    // Removes the node from its parent once it has stopped and its last particle is gone.
    void setAutoRemoveOnFinish(bool on) { autoRemoveOnFinish_ = on; }
    // Seeds the particle randomness (tests); otherwise it is seeded from the system.
    void setRandomSeed(uint32_t seed) { random_.seed(seed); }

    // [SECTION] Settings read from the file (seconds, points, degrees counter-clockwise from +x)
    EmitterMode getEmitterMode() const { return mode_; }
    float getDuration() const { return duration_; }        // -1: for ever
    void setDuration(float seconds) { duration_ = seconds; }
    float getEmissionRate() const { return emissionRate_; }  // particles per second
    void setEmissionRate(float perSecond) { emissionRate_ = perSecond; }
    float getLife() const { return life_; }
    Vec2 getGravity() const { return gravity_; }
    BlendMode getBlendMode() const { return blend_; }
    void setBlendMode(BlendMode blend) { blend_ = blend; }
    Texture* getTexture() const { return texture_.get(); }
    void setTexture(Texture* texture);

    void update(float dt) override;
    void onEnter() override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    ParticleSystem();
    ~ParticleSystem() override;

private:
    struct Variable { float base = 0.f, variance = 0.f; };
    struct Particle {
        Vec2 pos;
        Color4F color, deltaColor;
        float size = 0.f, deltaSize = 0.f;
        float rotation = 0.f, deltaRotation = 0.f;
        float timeToLive = 0.f;
        // gravity mode
        Vec2 dir;
        float radialAccel = 0.f, tangentialAccel = 0.f;
        // radius mode
        float angle = 0.f, degreesPerSecond = 0.f, radius = 0.f, deltaRadius = 0.f;
    };

    bool configure(const PlistValue& dict, const std::string& name);
    void loadTexture(const PlistValue& dict, const std::string& name);
    float random11();
    float vary(const Variable& v) { return v.base + v.variance * random11(); }
    void emit();
    // Logs, once per file, when `renderer` cannot draw the file's blend pair exactly.
    void reportInexactBlend(const Renderer& renderer);

    // settings
    EmitterMode mode_ = EmitterMode::EmitterGravity;
    int maxParticles_ = 0;
    float duration_ = -1.f;
    float emissionRate_ = 0.f;
    float life_ = 0.f, lifeVariance_ = 0.f;
    Variable angle_, speed_, radialAccel_, tangentialAccel_;
    Variable startSize_, endSize_, startSpin_, endSpin_;
    Variable startRadius_, endRadius_, rotatePerSecond_;
    bool endSizeEqualsStart_ = false, endRadiusEqualsStart_ = false, rotationIsDir_ = false;
    Vec2 gravity_, positionVariance_;
    Color4F startColor_, startColorVariance_, endColor_, endColorVariance_;
    BlendMode blend_ = BlendMode::BlendAlpha;
    RefPtr<Texture> texture_;
    std::string name_;  // the file, for log lines

    // state
    std::vector<Particle> particles_;
    bool active_ = true;
    bool autoRemoveOnFinish_ = false;
    float elapsed_ = 0.f;
    bool blendChecked_ = false;
    float emitCounter_ = 0.f;
    std::mt19937 random_;
    std::vector<Vertex> vertices_;    // reused every frame
    std::vector<uint16_t> indices_;   // fixed quad pattern for maxParticles_
};

}  // namespace engine

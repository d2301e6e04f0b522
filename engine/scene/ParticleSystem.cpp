/*
 * Builds a particle effect from a plist dictionary, moves its particles each frame and draws them
 * as one mesh of textured quads. The create functions parse the text and hand it to configure,
 * which fills the settings, finds a texture and prepares the buffers. After that, update emits
 * particles at a steady rate, ages and moves them, and draw turns the survivors into vertices.
 * Both work on the same particle list, whose positions are in the node's own space, so moving the
 * node carries living particles along. A stopped effect stops emitting but lets its living
 * particles run out.
 */
#include "engine/scene/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <unordered_set>

#include "engine/base/Log.h"
#include "engine/base/Plist.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Gunzip.h"
#include "engine/render/ImageTexture.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {

// With 10000 particles the highest vertex index is 39999, which fits the uint16_t indices that
// configure builds.
constexpr int kMaxParticles = 10000;  // one mesh of 16-bit indices holds up to 16383 quads
// Radians in one degree: multiply to get radians, divide to get degrees back.
constexpr float kDegrees = std::numbers::pi_v<float> / 180.f;

// A factor as written; a number too large for one (GL's are 16-bit) is kept as one GL has not.
uint16_t blendFactor(int64_t written) {
    // For example 771 stays 771, while -1 and 70000 both become 65535 instead of wrapping round to
    // some valid factor.
    return written >= 0 && written < 0xffff ? uint16_t(written) : uint16_t(0xffff);
}

float clamp01(float v) { return std::clamp(v, 0.f, 1.f); }

// A soft white dot, for effects whose texture cannot be loaded.
Texture* fallbackDot() {
    // The fixed key lets effects that need the dot share one cached texture.
    const std::string key = "engine:particle-dot";
    TextureCache& cache = TextureCache::getInstance();
    if (Texture* t = cache.getTextureForKey(key)) return t;
    constexpr int n = 32;
    std::vector<uint8_t> px(n * n * 4);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            // Distance from the pixel's centre to the image's centre, as a fraction of half the
            // width. Pixel (16, 16) gives about 0.04 and the corner (0, 0) about 1.37.
            float d = std::hypot(x + 0.5f - n / 2.f, y + 0.5f - n / 2.f) / (n / 2.f);
            uint8_t* p = &px[size_t(y * n + x) * 4];
            p[0] = p[1] = p[2] = 255;
            // The squared falloff fades softly to the edge: alpha is 232 at pixel (16, 16). The
            // clamp makes corners beyond the circle fully transparent instead of letting the
            // square turn them visible again.
            p[3] = uint8_t(255.f * clamp01(1.f - d) * clamp01(1.f - d));
        }
    }
    Texture* t = ImageTexture::createWithPixels(n, n, px.data());
    cache.addTexture(key, t);
    return t;
}

// Keeps the trailing slash, so a file name can be appended directly: "fx/fire.plist" gives "fx/",
// and a bare name gives an empty string.
std::string folderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

ParticleSystem::ParticleSystem() : random_(std::random_device{}()) { setAnchorPoint(Vec2(0.5f, 0.5f)); }
ParticleSystem::~ParticleSystem() = default;

ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
    FileUtils& files = FileUtils::getInstance();
    if (files.fullPathForFilename(plistFile).empty()) {
        log("particle file %s not found", plistFile.c_str());
        return nullptr;
    }
    auto text = files.getStringFromFile(plistFile);
    if (!text) return nullptr;  // FileUtils has said why
    // The path goes along as the name, which log lines show and loadTexture uses to look for the
    // texture in the same folder.
    return createWithData(text->data(), text->size(), plistFile);
}

ParticleSystem* ParticleSystem::createWithData(const char* text, size_t size, const std::string& name) {
    auto root = parsePlist(text, size, name.c_str());
    if (!root) return nullptr;
    auto* system = new ParticleSystem();
    // Autoreleased before configure runs, so the failure return below needs no delete: the pool
    // releases the half-built system.
    system->autorelease();
    if (!system->configure(*root, name)) return nullptr;
    return system;
}

// [SECTION] Reading the file

bool ParticleSystem::configure(const PlistValue& d, const std::string& name) {
    if (!d.isDict()) {
        log("particle file %s is not a dictionary; it is ignored", name.c_str());
        return false;
    }
    // Clamped while still 64 bits wide, so a huge number becomes the limit instead of wrapping
    // when narrowed. A negative count becomes 0 and is refused below.
    maxParticles_ = int(std::clamp<int64_t>(d["maxParticles"].asInteger(0), 0, kMaxParticles));
    life_ = std::max(0.f, d["particleLifespan"].asFloat());
    lifeVariance_ = d["particleLifespanVariance"].asFloat();
    // A lifespan of 0 passes if its variance is positive, because some random draws then give a
    // positive life; emit drops the others.
    if (maxParticles_ <= 0 || (life_ <= 0 && lifeVariance_ <= 0)) {
        log("particle file %s has no particles (maxParticles %d, lifespan %g); it is ignored", name.c_str(),
            maxParticles_, double(life_));
        return false;
    }
    duration_ = d["duration"].asFloat(-1.f);
    // Every negative duration means endless; update stops an effect by time only when the duration
    // is 0 or more.
    if (duration_ < 0) duration_ = -1.f;
    float rate = d["emissionRate"].asFloat(0.f);
    // Without a rate, emission is set to keep the pool about full: 100 particles living 2 seconds
    // give 50 per second. The 0.001 floor avoids dividing by a lifespan of 0.
    emissionRate_ = rate > 0 ? rate : float(maxParticles_) / std::max(life_, 0.001f);

    angle_ = {d["angle"].asFloat(), d["angleVariance"].asFloat()};
    auto color = [&](const char* prefix) {
        std::string p(prefix);
        return Color4F{d[p + "Red"].asFloat(), d[p + "Green"].asFloat(), d[p + "Blue"].asFloat(), d[p + "Alpha"].asFloat()};
    };
    startColor_ = color("startColor");
    startColorVariance_ = color("startColorVariance");
    endColor_ = color("finishColor");
    endColorVariance_ = color("finishColorVariance");
    startSize_ = {d["startParticleSize"].asFloat(), d["startParticleSizeVariance"].asFloat()};
    endSize_ = {d["finishParticleSize"].asFloat(-1.f), d["finishParticleSizeVariance"].asFloat()};
    // An end size of -1, also the default for a missing key, means each particle keeps its
    // starting size. The exact comparison works because -1 has an exact float value.
    endSizeEqualsStart_ = endSize_.base == -1.f;
    startSpin_ = {d["rotationStart"].asFloat(), d["rotationStartVariance"].asFloat()};
    endSpin_ = {d["rotationEnd"].asFloat(), d["rotationEndVariance"].asFloat()};
    setPosition(d["sourcePositionx"].asFloat(), d["sourcePositiony"].asFloat());
    positionVariance_ = {d["sourcePositionVariancex"].asFloat(), d["sourcePositionVariancey"].asFloat()};

    // Designers name the mode emitterType or particleType; 1 is radial, anything else gravity.
    const PlistValue& modeKey = d.hasKey("emitterType") ? d["emitterType"] : d["particleType"];
    mode_ = modeKey.asInt(0) == 1 ? EmitterMode::EmitterRadius : EmitterMode::EmitterGravity;
    gravity_ = {d["gravityx"].asFloat(), d["gravityy"].asFloat()};
    speed_ = {d["speed"].asFloat(), d["speedVariance"].asFloat()};
    radialAccel_ = {d["radialAcceleration"].asFloat(), d["radialAccelVariance"].asFloat()};
    tangentialAccel_ = {d["tangentialAcceleration"].asFloat(), d["tangentialAccelVariance"].asFloat()};
    rotationIsDir_ = d["rotationIsDir"].asBool();
    // Radial particles travel from maxRadius to minRadius, so they move inward when the maximum is
    // the larger.
    startRadius_ = {d["maxRadius"].asFloat(), d["maxRadiusVariance"].asFloat()};
    endRadius_ = {d["minRadius"].asFloat(), d["minRadiusVariance"].asFloat()};
    endRadiusEqualsStart_ = endRadius_.base == -1.f;
    rotatePerSecond_ = {d["rotatePerSecond"].asFloat(), d["rotatePerSecondVariance"].asFloat()};

    // The pair as written (GL's numbers; source-over when absent). A source factor of ONE is
    // what a pair for premultiplied colours has. blendAdditive, which some designers write
    // instead of a pair, wins when it is set.
    blend_.source = blendFactor(d["blendFuncSource"].asInteger(gl::kSrcAlpha));
    blend_.destination = blendFactor(d["blendFuncDestination"].asInteger(gl::kOneMinusSrcAlpha));
    blend_.premultiplied = blend_.source == gl::kOne;
    if (d["blendAdditive"].asBool(false)) blend_ = BlendMode::BlendAdditive;
    name_ = name;

    loadTexture(d, name);
    // Reserved for the full count, so emitting and drawing do not reallocate during play.
    particles_.reserve(size_t(maxParticles_));
    vertices_.reserve(size_t(maxParticles_) * 4);
    indices_.resize(size_t(maxParticles_) * 6);
    // The indices do not depend on the particles, so they are built once. Each quad is two
    // triangles sharing a diagonal: particle 1 gets 4, 5, 6 and 4, 6, 7.
    for (int i = 0; i < maxParticles_; ++i) {
        const auto b = uint16_t(i * 4);
        const uint16_t q[6] = {b, uint16_t(b + 1), uint16_t(b + 2), b, uint16_t(b + 2), uint16_t(b + 3)};
        std::copy(q, q + 6, indices_.begin() + i * 6);
    }
    scheduleUpdate();
    return true;
}

// Tries the named file beside the plist, then the name by itself, then the image embedded in the
// plist, and finally the plain dot, so the effect still shows without its image.
void ParticleSystem::loadTexture(const PlistValue& d, const std::string& name) {
    TextureCache& cache = TextureCache::getInstance();
    const std::string file = d["textureFileName"].asString();
    Texture* texture = nullptr;
    if (!file.empty()) {
        FileUtils& files = FileUtils::getInstance();
        std::string beside = folderOf(name) + file;
        if (files.isFileExist(beside)) texture = cache.addImage(beside);
        else if (files.isFileExist(file)) texture = cache.addImage(file);
    }
    const std::string embedded = d["textureImageData"].asString();
    std::string embeddedFault;  // why the embedded image could not be used
    if (!texture && !embedded.empty()) {
        // Names the embedded image by plist and texture name, so a second effect from the same
        // file finds it in the cache and skips decoding.
        const std::string key = name + "#" + file;
        texture = cache.getTextureForKey(key);
        if (!texture) {
            auto packed = decodeBase64(embedded);
            std::optional<std::vector<uint8_t>> image;
            if (!packed) {
                embeddedFault = "is not base64";
            } else if (packed->size() > 2 &&
                       (((*packed)[0] == 0x1f && (*packed)[1] == 0x8b) || (*packed)[0] == 0x78)) {
                // The bytes 0x1f 0x8b open a gzip stream and 0x78 a common zlib one. A PNG starts
                // with 0x89, so it is not mistaken for either.
                image = gunzip(packed->data(), packed->size());
                if (!image) embeddedFault = "is not sound gzip or zlib data";
            } else {
                image = std::move(packed);  // some tools embed the PNG uncompressed
            }
            if (image) {
                texture = cache.addImage(key, image->data(), image->size());
                if (!texture) embeddedFault = "is not an image that can be decoded";
            }
        }
    }
    if (!texture) {
        // A fault is set only when an embedded image was tried and failed; otherwise the message
        // names the missing file.
        if (!embeddedFault.empty()) {
            log("particle file %s: its embedded texture (textureImageData, %zu characters) %s; a plain dot "
                "is used",
                name.c_str(), embedded.size(), embeddedFault.c_str());
        } else {
            log("particle file %s: texture %s cannot be loaded; a plain dot is used", name.c_str(),
                file.empty() ? "(none named)" : file.c_str());
        }
        texture = fallbackDot();
    }
    setTexture(texture);
}

void ParticleSystem::setTexture(Texture* texture) { texture_ = texture; }

// [SECTION] Simulation

float ParticleSystem::random11() {
    // Scales a variance evenly to both sides of its base: a lifespan of 2 with variance 0.5 gives
    // 1.5 to 2.5.
    return std::uniform_real_distribution<float>(-1.f, 1.f)(random_);
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    // Asked for again although configure did so, because removal with cleanup stops the node's
    // timers; an effect added back to a scene must move again.
    scheduleUpdate();
}

void ParticleSystem::stopSystem() {
    active_ = false;
    elapsed_ = duration_;
    emitCounter_ = 0.f;
}

// Restarts emission from time zero and drops living particles at once, unlike stopSystem.
void ParticleSystem::resetSystem() {
    active_ = true;
    elapsed_ = 0.f;
    emitCounter_ = 0.f;
    particles_.clear();
}

void ParticleSystem::emit() {
    Particle p;
    p.timeToLive = std::max(0.f, life_ + lifeVariance_ * random11());
    // A particle without life is skipped, which also keeps the division below from dividing by
    // zero. The caller still spends its emission interval.
    if (p.timeToLive <= 0.f) return;
    // Turns a total change into a rate per second: alpha going from 1 to 0 over 2 seconds changes
    // by -0.5 per second.
    const float inv = 1.f / p.timeToLive;
    p.pos = {positionVariance_.x * random11(), positionVariance_.y * random11()};

    auto colour = [&](const Color4F& base, const Color4F& var) {
        return Color4F{clamp01(base.r + var.r * random11()), clamp01(base.g + var.g * random11()),
                       clamp01(base.b + var.b * random11()), clamp01(base.a + var.a * random11())};
    };
    p.color = colour(startColor_, startColorVariance_);
    Color4F end = colour(endColor_, endColorVariance_);
    p.deltaColor = {(end.r - p.color.r) * inv, (end.g - p.color.g) * inv, (end.b - p.color.b) * inv,
                    (end.a - p.color.a) * inv};

    p.size = std::max(0.f, vary(startSize_));
    float endSize = endSizeEqualsStart_ ? p.size : std::max(0.f, vary(endSize_));
    p.deltaSize = (endSize - p.size) * inv;
    p.rotation = vary(startSpin_);
    p.deltaRotation = (vary(endSpin_) - p.rotation) * inv;

    const float a = vary(angle_) * kDegrees;
    if (mode_ == EmitterMode::EmitterGravity) {
        const float s = vary(speed_);
        p.dir = {std::cos(a) * s, std::sin(a) * s};
        p.radialAccel = vary(radialAccel_);
        p.tangentialAccel = vary(tangentialAccel_);
        // Negated because rotation counts clockwise: a particle heading straight up gets -90,
        // which turns the image's right side upward. This is set at birth and does not follow
        // later changes of direction.
        if (rotationIsDir_) p.rotation = -std::atan2(p.dir.y, p.dir.x) / kDegrees;
    } else {
        p.radius = vary(startRadius_);
        float endRadius = endRadiusEqualsStart_ ? p.radius : vary(endRadius_);
        p.deltaRadius = (endRadius - p.radius) * inv;
        p.angle = a;
        // Despite its name the field holds radians per second, to match the angle: 90 in the file
        // is stored as about 1.571.
        p.degreesPerSecond = vary(rotatePerSecond_) * kDegrees;
    }
    particles_.push_back(p);
}

void ParticleSystem::update(float dt) {
    if (dt <= 0.f) return;
    if (active_ && emissionRate_ > 0.f) {
        const float interval = 1.f / emissionRate_;
        // Time is not saved up while the pool is full, so freed places are not filled by a sudden
        // burst.
        if (int(particles_.size()) < maxParticles_) emitCounter_ += dt;
        // At 50 per second the interval is 0.02, so a 0.05 second frame emits two particles and
        // carries about 0.01 over.
        while (int(particles_.size()) < maxParticles_ && emitCounter_ > interval) {
            emit();
            emitCounter_ -= interval;
        }
        // Limits the backlog after a long frame to one pool's worth of particles.
        emitCounter_ = std::min(emitCounter_, interval * float(maxParticles_));
        elapsed_ += dt;
        // Checked after emitting, so a duration of 0 still emits during one update before it
        // stops.
        if (duration_ >= 0.f && elapsed_ > duration_) stopSystem();
    }

    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0.f) {
            // The last particle fills the gap and the index stays put, so the moved one is still
            // updated in this frame.
            p = particles_.back();  // order does not matter for additive or soft particles
            particles_.pop_back();
            continue;
        }
        if (mode_ == EmitterMode::EmitterGravity) {
            Vec2 radial;
            float len = p.pos.length();
            // The length test avoids dividing by zero for a particle exactly at the node's origin,
            // where outward has no direction.
            if (len > 0.f) radial = p.pos / len;
            // The outward direction turned a quarter counterclockwise: (1, 0) becomes (0, 1).
            Vec2 tangential(-radial.y, radial.x);
            Vec2 accel = radial * p.radialAccel + tangential * p.tangentialAccel + gravity_;
            // Velocity changes before position, so each step already uses the new velocity.
            p.dir += accel * dt;
            p.pos += p.dir * dt;
        } else {
            p.angle += p.degreesPerSecond * dt;
            p.radius += p.deltaRadius * dt;
            // The position is rebuilt from angle and radius, replacing the random start position
            // from emit. Both parts are negated, so angle 0 with radius 50 lies at (-50, 0).
            p.pos = {-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius};
        }
        p.color.r += p.deltaColor.r * dt;
        p.color.g += p.deltaColor.g * dt;
        p.color.b += p.deltaColor.b * dt;
        p.color.a += p.deltaColor.a * dt;
        p.size = std::max(0.f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
        ++i;
    }

    // Kept as the last step, since removal makes the parent let go of this node. An endless effect
    // gets here only after stopSystem.
    if (!active_ && particles_.empty() && autoRemoveOnFinish_ && getParent()) removeFromParent();
}

// [SECTION] Drawing

void ParticleSystem::reportInexactBlend(const Renderer& renderer) {
    // Set before the early return, so a system asks the renderer just once.
    blendChecked_ = true;
    if (renderer.blendsExactly(blend_)) return;
    // One line per file, however many effects play it.
    static std::unordered_set<std::string> reported;
    if (!reported.insert(name_).second) return;
    auto factor = [](uint16_t f) {
        const char* known = blendFactorName(f);
        return known ? std::string(known) : "unknown factor " + std::to_string(f);
    };
    log("particle file %s: its blend pair %s/%s (blendFuncSource %u, blendFuncDestination %u) has no exact "
        "equivalent on this renderer; it is drawn with the nearest blend the renderer has",
        name_.c_str(), factor(blend_.source).c_str(), factor(blend_.destination).c_str(), unsigned(blend_.source),
        unsigned(blend_.destination));
}

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    const uint8_t opacity = getDisplayedOpacity();
    if (particles_.empty() || opacity == 0) return;
    if (!blendChecked_) reportInexactBlend(renderer);
    const Color3B tint = getDisplayedColor();
    vertices_.clear();
    for (const Particle& p : particles_) {
        const float half = p.size * 0.5f;
        const float r = -p.rotation * kDegrees;  // degrees clockwise on screen
        const float c = std::cos(r) * half, s = std::sin(r) * half;
        // The half size is already in c and s. Corners run bottom left, bottom right, top right,
        // top left: an unrotated particle of size 10 gives (-5, -5), (5, -5), (5, 5), (-5, 5).
        const Vec2 corners[4] = {{-c + s, -s - c}, {c + s, s - c}, {c - s, s + c}, {-c - s, -s + c}};
        // Particle channels run from 0 to 1 and the tint from 0 to 255, so 0.5 with a tint of 200
        // gives 100. Clamping is needed because update adds to the channels without limiting them.
        const Color4B colour(uint8_t(clamp01(p.color.r) * tint.r), uint8_t(clamp01(p.color.g) * tint.g),
                             uint8_t(clamp01(p.color.b) * tint.b), uint8_t(clamp01(p.color.a) * opacity));
        // The bottom corners take v = 1 because the image's first row is its top, while y points
        // up here.
        static constexpr Vec2 kUv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
        for (int k = 0; k < 4; ++k) vertices_.push_back({nodeToWorld.apply(p.pos + corners[k]), colour, kUv[k]});
    }
    // The index buffer covers the full pool; the count restricts drawing to the living particles.
    renderer.drawTriangles(texture_.get(), vertices_.data(), int(vertices_.size()), indices_.data(),
                           int(particles_.size() * 6), blend_);
}

}  // namespace engine

/*
 * Runs a pool of particles through emission, motion and drawing. update() first moves and retires
 * the live particles, then advances the cycle and spawns new ones through emit(); draw() and
 * worldBounds() only read the pool. awake() must have reserved the pool before anything can spawn,
 * since spawn() refuses to go past its capacity. With worldSpace on, particles hold world
 * positions; otherwise they hold local ones, which the transform is applied to when they are drawn
 * or measured.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/render/RenderContext.h"

namespace eng {
namespace {

// Built on the first call and shared by every system without a sprite. The circle is white so that
// the vertex colours alone decide its tint.
Sprite dot() {
    static Sprite s =
        Sprite::fromSvg("engine/particle",
                        "<svg xmlns='http://www.w3.org/2000/svg' width='64' height='64'>"
                        "<circle cx='32' cy='32' r='31' fill='#ffffff'/></svg>");
    return s;
}

Color times(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

}  // namespace

// A range with equal ends takes nothing from the random sequence.
float FloatRange::pick() const {
    return min == max ? min : eng::rand(min, max);
}

// Copies the settings only: the copy starts with no particles, at time 0, neither playing nor
// paused. A new setting has to be added to this list by hand, or copies silently get its default.
ParticleSystem::ParticleSystem(const ParticleSystem& o)
    : Cloneable(o),
      duration(o.duration),
      looping(o.looping),
      playOnAwake(o.playOnAwake),
      startLifetime(o.startLifetime),
      startSpeed(o.startSpeed),
      startSize(o.startSize),
      startRotation(o.startRotation),
      angularVelocity(o.angularVelocity),
      startColorA(o.startColorA),
      startColorB(o.startColorB),
      colorOverLifetime(o.colorOverLifetime),
      sizeOverLifetimeStart(o.sizeOverLifetimeStart),
      sizeOverLifetimeEnd(o.sizeOverLifetimeEnd),
      gravity(o.gravity),
      drag(o.drag),
      rateOverTime(o.rateOverTime),
      bursts(o.bursts),
      burstCount(o.burstCount),
      direction(o.direction),
      spread(o.spread),
      radius(o.radius),
      worldSpace(o.worldSpace),
      maxParticles(o.maxParticles),
      sprite(o.sprite),
      destroyWhenDone(o.destroyWhenDone) {}

void ParticleSystem::addBurst(float time, int count) {
    if (burstCount >= kMaxBursts) return;
    bursts[static_cast<size_t>(burstCount++)] = {time, count};
}

// This fixes the capacity that spawn() checks, so raising maxParticles later does not by itself
// make room for more.
void ParticleSystem::awake() {
    particles_.reserve(static_cast<size_t>(std::max(maxParticles, 0)));
}

void ParticleSystem::onEnable() {
    Renderer::onEnable();
    if (playOnAwake) {
        clear();
        play();
    }
}

void ParticleSystem::play() {
    // Resuming leaves the cycle time, the emission carry and the fired bursts as they were, so no
    // burst repeats.
    if (paused_) {
        paused_ = false;
        return;
    }
    if (playing_) return;
    playing_ = true;
    elapsed_ = 0;
    emitCarry_ = 0;
    burstsFired_ = 0;
}

void ParticleSystem::pause() {
    // With nothing playing and nothing alive there is nothing to freeze, and the call is ignored.
    if (playing_ || !particles_.empty()) paused_ = true;
}

void ParticleSystem::stop(bool clearParticles) {
    playing_ = false;
    paused_ = false;
    if (clearParticles) clear();
}

void ParticleSystem::clear() {
    particles_.clear();
}

void ParticleSystem::emit(int count) {
    for (int i = 0; i < count; ++i) spawn();
}

void ParticleSystem::spawn() {
    if (particles_.size() >= static_cast<size_t>(std::max(maxParticles, 0))) return;
    if (particles_.size() == particles_.capacity()) return;  // never grow while playing
    const Transform& t = transform();
    // In world space the object's rotation is fixed into the velocity at birth. In local space it
    // is left out here, because transformPoint() applies it later and it would count twice.
    float base = (worldSpace ? t.rotation() : 0.0f) + direction;
    float angle = base + (spread > 0 ? eng::rand(-spread * 0.5f, spread * 0.5f) : 0.0f);
    Vec2 dir = Vec2{1, 0}.rotated(angle);
    Vec2 offset{};
    if (radius > 0) {
        // Uniform over the disc.
        float r = radius * std::sqrt(eng::rand(0.0f, 1.0f));
        // Half the radius encloses a quarter of the area, and sqrt(0.25) = 0.5 puts just a quarter
        // of the particles inside it; without the root they would crowd the centre.
        offset = Vec2{r, 0}.rotated(eng::rand(0.0f, 360.0f));
    }
    Particle p;
    p.position = (worldSpace ? t.position().xy() : Vec2{}) + offset;
    p.velocity = dir * startSpeed.pick();
    p.age = 0;
    // The floor keeps age / life in draw() from dividing by zero.
    p.life = std::max(startLifetime.pick(), 1e-3f);
    p.size = startSize.pick();
    p.rotation = startRotation.pick();
    p.spin = angularVelocity.pick();
    p.color = startColorA == startColorB
                  ? startColorA
                  : Color::lerp(startColorA, startColorB, eng::rand(0.0f, 1.0f));
    particles_.push_back(p);
}

void ParticleSystem::simulate(float dt) {
    // Drag 2 with a step of 0.1 s keeps 0.8 of the speed. The clamp at 0 stops a long step from
    // reversing the motion.
    float keep = drag > 0 ? std::max(0.0f, 1.0f - drag * dt) : 1.0f;
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.life) {
            // The last particle takes the dead one's slot, and i stays put so that it gets its own
            // step too. Removal is cheap but does not keep the particles in order of age.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        p.velocity = (p.velocity + gravity * dt) * keep;
        p.position += p.velocity * dt;
        p.rotation += p.spin * dt;
        ++i;
    }
}

void ParticleSystem::update() {
    if (paused_) return;
    float dt = gameObject().world().clock().deltaTime;
    // Done before emission, so particles born in this update start at age 0 and first move in the
    // next.
    simulate(dt);
    if (playing_) {
        float from = elapsed_;
        elapsed_ += dt;
        for (int b = 0; b < burstCount && b < 32; ++b) {
            const Burst& burst = bursts[static_cast<size_t>(b)];
            // One bit per burst makes it fire once a cycle, even when a long step jumps past its
            // time. The bound of 32 in the loop keeps the shift within the mask.
            if (!(burstsFired_ & (1u << b)) && elapsed_ >= burst.time) {
                burstsFired_ |= 1u << b;
                emit(burst.count);
            }
        }
        // Only time inside the cycle counts: from 0.95 with a step of 0.1 and duration 1, emission
        // covers 0.05 s. The fraction is carried over, so 10 per second at 0.016 s a step adds
        // 0.16 each time and yields a particle on the seventh.
        emitCarry_ += rateOverTime * (std::min(elapsed_, duration) - std::min(from, duration));
        int n = static_cast<int>(emitCarry_);
        emitCarry_ -= static_cast<float>(n);
        emit(n);
        if (elapsed_ >= duration) {
            // A duration of 0 cannot loop, as fmod by 0 gives no number; such a cycle ends in its
            // first update, after its bursts at time 0 have fired.
            if (looping && duration > 0) {
                elapsed_ = std::fmod(elapsed_, duration);
                burstsFired_ = 0;
            } else {
                playing_ = false;
            }
        }
    }
    if (!playing_ && particles_.empty() && destroyWhenDone)
        gameObject().world().destroy(&gameObject());
}

bool ParticleSystem::worldBounds(Bounds& out) const {
    if (particles_.empty()) return false;
    const Transform& t = transform();
    auto where = [&](const Particle& p) {
        return worldSpace ? p.position : t.transformPoint(p.position);
    };
    float big = 0;
    out = Bounds::around(where(particles_[0]));
    for (const Particle& p : particles_) {
        out.include(where(p));
        big = std::max(big, p.size);
    }
    Vec2 scale = worldSpace ? Vec2{1, 1} : t.lossyScale();
    float k = std::max({sizeOverLifetimeStart, sizeOverLifetimeEnd, 0.0f}) *
              std::max(std::fabs(scale.x), std::fabs(scale.y));
    // A square turned by 45 degrees reaches 0.707 of its side from its centre; 0.75 covers that at
    // any rotation.
    out.grow(big * k * 0.75f + 0.01f);
    return true;
}

void ParticleSystem::draw(RenderContext& ctx) const {
    if (particles_.empty()) return;
    auto& v = ctx.vertices;
    auto& idx = ctx.indices;
    // The buffers belong to the context and are reused, so whatever an earlier draw left must go
    // first.
    v.clear();
    idx.clear();
    const Transform& t = transform();
    float k = ctx.pixelsPerUnit();
    float biggest = 0;
    for (const Particle& p : particles_) {
        float life = p.age / p.life;
        float half = p.size * lerp(sizeOverLifetimeStart, sizeOverLifetimeEnd, life) * 0.5f;
        Rgba8 c = Rgba8::from(times(p.color, colorOverLifetime.evaluate(life)));
        if (c.a == 0 || half <= 0) continue;
        Vec2 centre = worldSpace ? p.position : t.transformPoint(p.position);
        Vec2 at = ctx.toPixel(centre);
        float hp = half * k;
        biggest = std::max(biggest, hp * 2);
        // Screen y grows downwards, so the angle is negated to keep positive rotation
        // counter-clockwise. cs and sn already include the half size in pixels.
        float r = -p.rotation * kDeg2Rad, cs = std::cos(r) * hp, sn = std::sin(r) * hp;
        int b = static_cast<int>(v.size());
        // Corners top-left, top-right, bottom-right, bottom-left (screen), turned.
        v.push_back({at.x + (-cs + sn), at.y + (-sn - cs), c, 0, 0});
        v.push_back({at.x + (cs + sn), at.y + (sn - cs), c, 1, 0});
        v.push_back({at.x + (cs - sn), at.y + (sn + cs), c, 1, 1});
        v.push_back({at.x + (-cs - sn), at.y + (-sn + cs), c, 0, 1});
        // Two triangles that share the diagonal from top-left to bottom-right.
        idx.insert(idx.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
    }
    if (v.empty()) return;
    Sprite s = sprite ? sprite : dot();
    // All particles go out in one call, with the largest side in pixels as the size hint for the
    // sprite's raster.
    ctx.device.drawGeometry(s.asset(), biggest, v.data(), static_cast<int>(v.size()), idx.data(),
                            static_cast<int>(idx.size()));
}

}  // namespace eng

#pragma once
// Particle effects: bursts (a count at a time into the cycle) and continuous emission
// (`rateOverTime` per second) during a cycle of `duration` seconds, once or looping. Each
// particle starts with a lifetime, speed, size, rotation and colour drawn from its ranges, leaves
// in a direction within `spread` degrees around `direction` (relative to the object's rotation),
// falls with `gravity`, slows with `drag`, and scales and tints over its life. The pool holds
// `maxParticles`, allocated once: nothing is allocated while playing.
#include <array>
#include <vector>

#include "engine/render/Gradient.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace eng {

struct FloatRange {
    float min = 0, max = 0;
    float pick() const;
};

class ParticleSystem : public Cloneable<ParticleSystem, Renderer> {
  public:
    struct Burst {
        float time = 0;  // seconds into the cycle
        int count = 10;
    };
    static constexpr int kMaxBursts = 4;

    ParticleSystem() = default;
    ParticleSystem(const ParticleSystem& o);

    float duration = 1;
    bool looping = false;
    bool playOnAwake = true;  // plays whenever the object is switched on
    FloatRange startLifetime{1, 1};
    FloatRange startSpeed{2, 4};
    FloatRange startSize{0.2f, 0.2f};
    FloatRange startRotation{0, 0};                                    // degrees
    FloatRange angularVelocity{0, 0};                                  // degrees per second
    Color startColorA = Color::white(), startColorB = Color::white();  // random between
    Gradient colorOverLifetime;
    float sizeOverLifetimeStart = 1, sizeOverLifetimeEnd = 1;
    Vec2 gravity{0, 0};
    float drag = 0;  // share of speed lost per second
    float rateOverTime = 0;
    std::array<Burst, kMaxBursts> bursts{};
    int burstCount = 0;
    float direction = 90;    // degrees, 90 = the object's up
    float spread = 360;      // full width of the cone, degrees
    float radius = 0;        // particles start within this distance of the object
    bool worldSpace = true;  // particles stay where emitted while the object moves
    int maxParticles = 200;
    Sprite sprite;                 // no sprite: a round dot
    bool destroyWhenDone = false;  // destroy the object once stopped and empty

    void addBurst(float time, int count);
    void play();                             // from the start of a cycle, or resumes when paused
    void pause();                            // freezes emission and particles
    void stop(bool clearParticles = false);  // stops emitting; live particles run out
    void clear();
    void emit(int count);
    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return paused_; }
    bool isEmitting() const { return playing_; }
    // Playing, or particles still alive.
    bool isAlive() const { return playing_ || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    float cycleTime() const { return elapsed_; }

    void awake() override;
    void onEnable() override;
    void update() override;
    bool worldBounds(Bounds& out) const override;
    void draw(RenderContext& ctx) const override;

  private:
    struct Particle {
        Vec2 position, velocity;
        float age, life, size, rotation, spin;
        Color color;
    };
    void spawn();
    void simulate(float dt);

    std::vector<Particle> particles_;
    float elapsed_ = 0;
    float emitCarry_ = 0;
    uint32_t burstsFired_ = 0;
    bool playing_ = false, paused_ = false;
    Bounds bounds_;
};

}  // namespace eng

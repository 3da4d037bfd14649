/*
 * Sets the level's final destination in place and runs the fireworks beside it. PlaceLastPosition
 * acts once: it picks the picture, name and offsets from either the monument lists or the
 * ordinary-destination lists, and for a monument it also schedules MakeFireWorks. That builds a
 * pool of switched-off copies, stored in equal blocks per model. ActivateFireWorks starts
 * FireWorkStep, which relights a spent copy from the pool and then schedules itself again. The two
 * halves share savedCityIndex, so the destination should be placed before the fireworks start.
 */
#include "game/level/LastDestinationControl.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/haptics/Haptics.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/store/Store.h"
#include "engine/time/Scheduler.h"
#include "game/control/GameSounds.h"
#include "game/control/LevelHud.h"
#include "game/control/SoundSwitches.h"
#include "game/data/StoreKey.h"
#include "game/level/LocationControl.h"
#include "game/level/RoadDriver.h"

namespace {

// Null for an index outside the list, so a short content list leaves the caller's default in
// force. The sign is tested before the cast, since a negative number would turn into a huge
// size_t. The pointer lasts only until the list changes.
template <class T>
const T* entry(const std::vector<T>& list, int32_t i) {
    return i >= 0 && static_cast<size_t>(i) < list.size() ? &list[static_cast<size_t>(i)] : nullptr;
}

// Without a sprite for the index, the object keeps the picture it already has.
void showPicture(eng::GameObject& o, const eng::Sprite* sprite) {
    if (!sprite) return;
    auto* r = o.getComponent<eng::SpriteRenderer>();
    if (!r) r = o.addComponent<eng::SpriteRenderer>();
    r->sprite = *sprite;
}

}  // namespace

LastDestinationControl::LastDestinationControl()
    : PlacementType(10),
      monumentPosition(10),
      locationNamePosition(10),
      locationGap(10),
      monumentSprite(10) {}

// Monument levels look up by the city index passed in, ordinary ones by the stored
// NormalLocationCount, which makes cityIndex irrelevant to them. An index past the list gives 0.
int32_t LastDestinationControl::returnPlacementType(int32_t finalOrNormal,
                                                    int32_t cityIndex) const {
    if (finalOrNormal == 1) {
        const int32_t* p = entry(PlacementType, cityIndex);
        return p ? *p : 0;
    }
    const int32_t* p =
        entry(NormalPlacementType, eng::store().getInt(StoreKey::NormalLocationCount));
    return p ? *p : 0;
}

// Without a HUD nothing is marked as set, so a later call can still place the destination; after a
// successful call further ones do nothing.
void LastDestinationControl::PlaceLastPosition(eng::Vec3 p, int32_t finalOrNormal) {
    LevelHud* hud = LevelHud::Current.get();
    if (!hud || set) return;
    eng::GameObject* monument = Monument.get();
    LocationControl* name = LocationName.get();
    eng::Vec3 gap;
    if (finalOrNormal == 1) {
        int32_t m = hud->cityInfoIndex;
        savedCityIndex = m;
        // With the stored flag at 1, city 0 switches to entry 10 of the monument lists.
        // savedCityIndex follows, so that the fireworks take their padding from the same entry.
        if (m == 0 && eng::store().getInt(StoreKey::NewYorkShown) == 1) {
            m = 10;
            savedCityIndex = 10;
        }
        if (monument) {
            if (const eng::Vec3* v = entry(monumentPosition, m))
                monument->transform().setLocalPosition(*v);
            showPicture(*monument, entry(monumentSprite, m));
        }
        if (name) {
            if (const eng::Vec3* v = entry(locationNamePosition, m))
                name->transform().setLocalPosition(*v);
            if (m >= 0 && static_cast<size_t>(m) < hud->lastLocation.size())
                name->setLoationName(hud->lastLocation[static_cast<size_t>(m)]);
        }
        if (const eng::Vec3* v = entry(locationGap, m)) gap = *v;
    } else {
        const int32_t n = eng::store().getInt(StoreKey::NormalLocationCount);
        if (monument) {
            if (const eng::Vec3* v = entry(NormalMonumentPosition, n))
                monument->transform().setLocalPosition(*v);
            showPicture(*monument, entry(NormalMonumentSprite, n));
        }
        if (name) {
            if (const eng::Vec3* v = entry(NormalLocationNamePosition, n))
                name->transform().setLocalPosition(*v);
            if (const std::string* s = entry(NormalMonumentName, n)) name->setLoationName(*s);
        }
        if (const eng::Vec3* v = entry(NormalLocationGap, n)) gap = *v;
    }
    transform().setPosition(p + gap);
    set = true;
    // On the next frame, still long before play: the laying itself stays as it was.
    if (finalOrNormal == 1)
        eng::invoke(
            this, [this] { MakeFireWorks(); }, 0);
}

namespace {

constexpr float kFireWorkGap = 1.5f;  // between two fireworks

// Seconds from a firework's lighting until its last spark is gone.
float burnTime(const eng::GameObject& firework) {
    // A spark born at the very end of emission lives longest: 2 s of emission and lifetimes up to
    // 1.5 s give 3.5 s. The slowest system in the tree decides.
    std::vector<eng::ParticleSystem*> systems;
    firework.getComponentsInChildren(systems, true);
    float longest = 0;
    for (const eng::ParticleSystem* p : systems)
        longest = std::max(longest, p->duration + p->startLifetime.max);
    return longest;
}

// Some spark of it is still being made or still alive.
bool burning(const eng::GameObject& o) {
    if (const auto* p = o.getComponent<eng::ParticleSystem>(); p && p->isAlive()) return true;
    for (size_t i = 0; i < o.childCount(); ++i)
        if (burning(*o.child(i))) return true;
    return false;
}

}  // namespace

void LastDestinationControl::MakeFireWorks() {
    // A filled pool is kept, so a second call makes no further copies.
    if (!fireworks_.empty()) return;
    eng::World& world = gameObject().world();
    float longest = 0;
    for (const auto& tpl : MonumentParticle)
        if (tpl) longest = std::max(longest, burnTime(*tpl));
    // Any of those burning at once may be of the same model.
    fireworksEach_ = static_cast<size_t>(std::ceil(longest / kFireWorkGap));
    fireworks_.reserve(MonumentParticle.size() * fireworksEach_);
    std::vector<eng::ParticleSystem*> systems;
    for (const auto& tpl : MonumentParticle) {
        for (size_t k = 0; k < fireworksEach_; ++k) {
            eng::GameObject* copy = nullptr;
            if (tpl) {
                // Made awake (its room for sparks made now) and switched off before it is
                // ever updated: it lights when it is switched on again.
                copy = world.instantiate(*tpl);
                copy->setActive(false);
                systems.clear();
                copy->getComponentsInChildren(systems, true);
                // A copy has to outlive its burn, or there would be nothing to relight.
                for (eng::ParticleSystem* p : systems) p->destroyWhenDone = false;
            }
            // An empty template still adds its null entries, because SpentFireWork finds model k
            // by its offset k * fireworksEach_.
            fireworks_.emplace_back(copy);
        }
    }
}

eng::GameObject* LastDestinationControl::SpentFireWork(size_t k) const {
    // With three copies of each model, model 1 owns entries 3 to 5. Before the pool exists the
    // range is empty and the result is null.
    for (size_t i = k * fireworksEach_; i < (k + 1) * fireworksEach_ && i < fireworks_.size();
         ++i) {
        eng::GameObject* f = fireworks_[i].get();
        if (!f) continue;
        if (!f->activeSelf() || !burning(*f)) return f;
    }
    return nullptr;
}

// Each call starts another endless chain of steps, while the pool is sized for a single one.
void LastDestinationControl::ActivateFireWorks() {
    eng::invoke(
        this, [this] { FireWorkStep(); }, 0.2f);
}

void LastDestinationControl::FireWorkStep() {
    const float s = eng::rand(0, 2) != 0 ? 1.0f : -1.0f;
    const eng::Vec3* pad = entry(ParticlePadding, savedCityIndex);
    const eng::Vec3 v = pad ? *pad : eng::Vec3{};
    // Bursts go to one side or the other of the destination: padding (2, 3) gives x within 0.35 of
    // 2 or -2 and y from 0 to 3. Without a padding entry they stay close to the centre.
    const float x = s * v.x + eng::rand(-0.35f, 0.35f);
    const float y = eng::rand(0.0f, v.y);
    if (!MonumentParticle.empty()) {
        const int k = eng::rand(0, static_cast<int>(MonumentParticle.size()));
        const eng::Vec3 at = transform().position() + eng::Vec3{x, y, 0};
        if (eng::GameObject* f = SpentFireWork(static_cast<size_t>(k))) {
            // Switched on again, it starts afresh where it is put.
            f->setActive(false);
            f->transform().setPosition(at);
            f->transform().setRotation(0);
            f->setActive(true);
        } else if (eng::GameObject* tpl = MonumentParticle[static_cast<size_t>(k)].get()) {
            gameObject().world().instantiate(*tpl, at, 0);
        }
    }
    RoadDriver* car = Car.get();
    if (SoundSwitches::VibrateOn() && car && !car->LevelComplete) {
        eng::Haptics::light();
        GameSounds::Play("FireWork", 0.25f);
    }
    // The delay has to equal kFireWorkGap, from which the pool size is worked out; change both
    // together.
    eng::invoke(
        this, [this] { FireWorkStep(); }, 1.5f);
}

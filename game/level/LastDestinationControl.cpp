#include "game/level/LastDestinationControl.h"

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/haptics/Haptics.h"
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

template <class T>
const T* entry(const std::vector<T>& list, int32_t i) {
    return i >= 0 && static_cast<size_t>(i) < list.size() ? &list[static_cast<size_t>(i)] : nullptr;
}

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

void LastDestinationControl::PlaceLastPosition(eng::Vec3 p, int32_t finalOrNormal) {
    LevelHud* hud = LevelHud::Current.get();
    if (!hud || set) return;
    eng::GameObject* monument = Monument.get();
    LocationControl* name = LocationName.get();
    eng::Vec3 gap;
    if (finalOrNormal == 1) {
        int32_t m = hud->cityInfoIndex;
        savedCityIndex = m;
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
}

void LastDestinationControl::ActivateFireWorks() {
    eng::invoke(
        this, [this] { FireWorkStep(); }, 0.2f);
}

void LastDestinationControl::FireWorkStep() {
    const float s = eng::rand(0, 2) != 0 ? 1.0f : -1.0f;
    const eng::Vec3* pad = entry(ParticlePadding, savedCityIndex);
    const eng::Vec3 v = pad ? *pad : eng::Vec3{};
    const float x = s * v.x + eng::rand(-0.35f, 0.35f);
    const float y = eng::rand(0.0f, v.y);
    if (!MonumentParticle.empty()) {
        const int k = eng::rand(0, static_cast<int>(MonumentParticle.size()));
        if (eng::GameObject* tpl = MonumentParticle[static_cast<size_t>(k)].get())
            gameObject().world().instantiate(*tpl, transform().position() + eng::Vec3{x, y, 0}, 0);
    }
    RoadDriver* car = Car.get();
    if (SoundSwitches::VibrateOn() && car && !car->LevelComplete) {
        eng::Haptics::light();
        GameSounds::Play("FireWork", 0.25f);
    }
    eng::invoke(
        this, [this] { FireWorkStep(); }, 1.5f);
}

/*
 * Reads the stored car type and id and puts the matching look on the car, once at start and again
 * whenever ChangeCar is called. A normal car takes its sprites by the level's vehicle kind and its
 * model by id. A video car takes sprites, shadow and glow by id and shows no model, and a VIP car
 * takes its model by id and keeps the sprites it has. Another type changes nothing.
 */
#include "game/car/CarChanger.h"

#include "engine/store/Store.h"
#include "game/car/TargetWalker.h"
#include "game/data/GameDataManager.h"
#include "game/data/StoreKey.h"
#include "game/data/VehicleKind.h"

namespace {

// Null for an index outside the list, negative ones included, so callers keep the current look
// instead of reading past the end.
template <class T>
const T* at(const std::vector<T>& list, int i) {
    return i >= 0 && static_cast<size_t>(i) < list.size() ? &list[static_cast<size_t>(i)] : nullptr;
}

}  // namespace

void CarChanger::awake() {
    Instance = this;
}

void CarChanger::start() {
    ChangeCar();
}

void CarChanger::onDestroy() {
    // A later instance that has taken over the slot is left in place.
    if (Instance == this) Instance = nullptr;
}

void CarChanger::showOnlyModel(int id) {
    for (size_t i = 0; i < VIPOObjectToActivate.size(); ++i)
        if (VIPOObjectToActivate[i]) VIPOObjectToActivate[i]->setActive(static_cast<int>(i) == id);
}

void CarChanger::setSmoke(bool on) {
    if (CarSmoke) CarSmoke->setActive(on);
}

void CarChanger::ChangeCar() {
    eng::Store& store = eng::store();
    const std::string type = store.getString(StoreKey::CarType);
    const int id = store.getInt(StoreKey::CarId);
    TargetWalker* car = Car.get();

    if (type == StoreKey::NormalCarType) {
        const int level = store.getInt(StoreKey::CurrentLevel);
        const int k = VehicleKind::Index(GameDataManager::Instance()->LevelRow(level).car);
        const eng::Sprite* off = at(spritesCarLigheOff, k);
        const eng::Sprite* on = at(spritesCarLigheOn, k);
        // Both sprites or neither: half a pair would mix two cars when the lights switch.
        if (car && off && on) {
            // Set here too, because the stored pair reaches the renderer only when TargetWalker
            // next switches its lights.
            if (car->SR) car->SR->sprite = *off;
            car->LightOnSprite = *on;
            car->LightOffSprite = *off;
        }
        setSmoke(true);
        showOnlyModel(id);
        // Car 1 is electric: no exhaust.
        setSmoke(id != 1);
    } else if (type == StoreKey::VideoCarType) {
        const eng::Sprite* off = at(VideoCarLightOffSprites, id);
        const eng::Sprite* on = at(VideoCarLightOnSprites, id);
        if (car && off && on) {
            if (car->SR) car->SR->sprite = *off;
            car->LightOnSprite = *on;
            car->LightOffSprite = *off;
        }
        if (car && car->CarShadow)
            if (const eng::Sprite* s = at(VideoCarShadowSprites, id)) car->CarShadow->sprite = *s;
        if (car && car->CarLightShadow) {
            eng::GameObject& glow = *car->CarLightShadow;
            if (auto* sr = glow.getComponent<eng::SpriteRenderer>())
                if (const eng::Color* c = at(VideoCarBottomLightColors, id)) sr->color = *c;
            if (const float* y = at(VideoCarBottomLightPosition, id))
                glow.transform().setLocalPosition(eng::Vec3{0, *y, 0});
        }
        if (car) car->SkidMarkColor = NormalSkidMarkColor;
        setSmoke(true);
        // -1 matches no index, so the models all go off.
        showOnlyModel(-1);
    } else if (type == StoreKey::VIPCarType) {
        showOnlyModel(id);
        setSmoke(id != 1);
    }
}

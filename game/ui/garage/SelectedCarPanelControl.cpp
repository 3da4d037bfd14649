/*
 * Switches the display between the level's own vehicle and the pictures of the other cars, and
 * turns the two decorations every frame. showTheSelectedCar renews the level look, then picks the
 * display, and ends with CarChanger, which gets no car id from here.
 */
#include "game/ui/garage/SelectedCarPanelControl.h"

#include "engine/core/Remapper.h"
#include "engine/core/World.h"
#include "engine/store/Store.h"
#include "game/car/CarChanger.h"
#include "game/data/GameDataManager.h"
#include "game/data/StoreKey.h"
#include "game/data/VehicleKind.h"

void SelectedCarPanelControl::awake() {
    Instance = this;
}

void SelectedCarPanelControl::onDestroy() {
    if (Instance == this) Instance = nullptr;
}

void SelectedCarPanelControl::update() {
    const float dt = eng::world().clock().deltaTime;
    auto turn = [dt](eng::GameObject* o, float degreesPerSecond) {
        if (!o) return;
        eng::Transform& t = o->transform();
        float a = t.localRotation() + degreesPerSecond * dt;
        // One correction is enough as long as a frame turns less than a full circle. At 50 degrees
        // per second and 0.1 s, 359 becomes 364 and then 4; at -75, 3 becomes -4.5 and then 355.5.
        if (a >= 360) a -= 360;
        if (a < 0) a += 360;
        t.setLocalRotation(a);
    };
    turn(RotateDeco1.get(), kDeco1DegreesPerSecond);
    turn(rotateDeco2.get(), kDeco2DegreesPerSecond);
}

const std::string& SelectedCarPanelControl::LevelCarSprite() const {
    // The method returns a reference, so the empty answer needs a string that outlives the call.
    static const std::string none;
    if (spritesCar.empty()) return none;
    const int level = eng::store().getInt(StoreKey::CurrentLevel);
    const int k = VehicleKind::Index(GameDataManager::Instance()->LevelRow(level).car);
    // A negative kind turns into a huge number in the cast, so it falls back to the first picture
    // just as a kind beyond the list does.
    const size_t i = static_cast<size_t>(k) < spritesCar.size() ? static_cast<size_t>(k) : 0;
    return spritesCar[i];
}

void SelectedCarPanelControl::showTheSelectedCar(int carId) {
    const std::string& look = LevelCarSprite();
    if (FirstCar && !look.empty() && FirstCar->sprite != look) FirstCar->sprite = look;
    // The level's own vehicle is shown in the level's look; every other car by its picture.
    const bool levelVehicle = carId == levelVehicleCarId;
    if (VIPCarDisplay) {
        VIPCarDisplay->setActive(!levelVehicle);
        for (size_t k = 0; k < VIPCarDisplay->childCount(); ++k)
            VIPCarDisplay->child(k)->setActive(static_cast<int>(k) == carId);
    }
    if (FirstCarDisplay) FirstCarDisplay->setActive(levelVehicle);
    if (CarChanger::Instance) CarChanger::Instance->ChangeCar();
}

void SelectedCarPanelControl::remapRefs(eng::Remapper& r) {
    r(VIPCarDisplay);
    r(FirstCarDisplay);
    r(FirstCar);
    r(RotateDeco1);
    r(rotateDeco2);
}

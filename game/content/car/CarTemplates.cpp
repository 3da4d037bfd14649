#include "game/content/car/CarTemplates.h"

#include "engine/core/World.h"

namespace carcontent {

eng::GameObject* makeCarTemplate(eng::World& world) {
    eng::GameObject* car = world.create("Car");
    car->makeTemplate();
    return car;
}

eng::GameObject* makeSkidMarkTemplate(eng::World& world) {
    eng::GameObject* mark = world.create("SkidMark");
    mark->makeTemplate();
    return mark;
}

eng::Gradient skidMarkGradient() {
    return eng::Gradient::between(eng::Color::rgb(0x1d1d1f, 0.55f), eng::Color::rgb(0x1d1d1f, 0));
}

eng::GameObject* makeMoneyParticleTemplate(eng::World& world) {
    eng::GameObject* fx = world.create("MoneyParticle");
    fx->makeTemplate();
    return fx;
}

eng::GameObject* makeCashTextTemplate(eng::World& world) {
    eng::GameObject* label = world.create("CashText");
    label->makeTemplate();
    return label;
}

}  // namespace carcontent

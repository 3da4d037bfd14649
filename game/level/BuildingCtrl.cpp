#include "game/level/BuildingCtrl.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/TriggerContact.h"

namespace {

bool hidesBuildings(const eng::GameObject& o) {
    return o.compareTag("Road") || o.compareTag("Builind");
}

}  // namespace

void BuildingCtrl::start() {
    eng::GameObject& o = gameObject();
    if (auto* body = o.getComponent<eng::Rigidbody2D>())
        body->bodyType = eng::Rigidbody2D::BodyType::Static;
    auto* box = o.getComponent<eng::BoxCollider2D>();
    if (!box) return;
    box->isTrigger = true;
    // Two parties that never move report no contact to each other, and roads and buildings
    // never move: what this building already stands on counts as entered now.
    std::vector<eng::BoxCollider2D*> under;
    o.world().system<eng::Physics2D>().overlapCollider(*box, under);
    for (eng::BoxCollider2D* c : under) {
        if (c->isActiveAndEnabled() && hidesBuildings(c->gameObject())) {
            o.setActive(false);
            return;
        }
    }
}

void BuildingCtrl::onTriggerEnter(const eng::TriggerContact& contact) {
    if (contact.compareTag("Road") || contact.compareTag("Builind")) gameObject().setActive(false);
}

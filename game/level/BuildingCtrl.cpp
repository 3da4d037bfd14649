#include "game/level/BuildingCtrl.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/TriggerContact.h"

void BuildingCtrl::start() {
    if (auto* body = gameObject().getComponent<eng::Rigidbody2D>())
        body->bodyType = eng::Rigidbody2D::BodyType::Static;
    if (auto* box = gameObject().getComponent<eng::BoxCollider2D>()) box->isTrigger = true;
}

void BuildingCtrl::onTriggerEnter(const eng::TriggerContact& contact) {
    if (contact.compareTag("Road") || contact.compareTag("Builind")) gameObject().setActive(false);
}

/*
 * Builds a small scene for passenger tests and drives it by hand. The constructor feeds generated
 * JSON tables to the game data, then sets up the HUD, progress bar, car, pick-up and drop points
 * and finally the spawner, which needs all of these before it is told to spawn. Afterwards the
 * stop methods place the car beside a passenger's point and raise its action flags, and stepping
 * the world lets the game react. Passenger, pick-up and drop share one index, which also fixes
 * their place along y.
 */
#include "tests/game/passengers/PassengerFixture.h"

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "game/content/passengers/PassengerTemplates.h"
#include "game/control/GameStateManager.h"
#include "game/data/GameDataManager.h"
#include "game/data/StoreKey.h"

namespace passengertest {

// Writes a JSON array with the same number of rows for each kind, except that ambulanceRows, when
// not negative, replaces the count for "救护车". So talkTable(2, 0) gives eight rows and none for
// that kind, while a negative value gives ten.
std::string talkTable(int rowsPerKind, int ambulanceRows) {
    const char* kinds[] = {"的士", "警车", "货车", "救护车", "消防车"};
    std::string s = "[";
    bool first = true;
    for (const char* kind : kinds) {
        int rows =
            (std::string(kind) == "救护车" && ambulanceRows >= 0) ? ambulanceRows : rowsPerKind;
        for (int r = 0; r < rows; ++r) {
            if (!first) s += ",";
            first = false;
            s += std::string("{\"车型\":\"") + kind + "\",\"类型\":\"t\",\"对话内容\":\"" + kind +
                 " line " + std::to_string(r) + "\"}";
        }
    }
    return s + "]";
}

// The car type is pasted in without escaping, so it must not contain quotes or backslashes.
std::string levelTable(const std::string& car) {
    return "[{\"level\":1,\"taskCount\":1,\"time\":60,\"lockStar\":0,\"car\":\"" + car +
           "\",\"Night\":0,\"Crossing\":0,\"ColourLight\":0}]";
}

namespace {

eng::GameObject* trigger(eng::World& w, const char* name, const char* tag, eng::Vec2 at,
                         eng::Vec2 size, eng::GameObject* parent) {
    eng::GameObject* o = w.create(name, parent);
    o->setTag(tag);
    o->transform().setPosition(at);
    o->addComponent<eng::BoxCollider2D>(size, eng::Vec2{}, true);
    return o;
}

}  // namespace

PassengerFixture::PassengerFixture(std::string carType, int passengers,
                                   TemplateMaker makeTemplates) {
    // Must match the only row that levelTable writes, level 1.
    store->setInt(StoreKey::CurrentLevel, 1);
    GameDataManager& data = *GameDataManager::Instance();
    const std::string level = levelTable(carType);
    // The level text is copied into the callback, because the local goes away with the
    // constructor. The talk text is read from the fixture at each call, so it has to be filled in
    // before the decoding below. Any other table is reported as not found.
    data.readTable = [this, level](std::string_view name, std::string& text, std::string*) {
        if (name == "config/level")
            text = level;
        else if (name == "config/talklist")
            text = talk;
        else
            return false;
        return true;
    };
    data.DecodeLevelData();
    data.DecodeTalkListData();
    GameStateManager::Instance()->SetGameState(GAMEING);

    hud = world.create("HUD")->addComponent<GameCanvasControl>();
    eng::GameObject* barObject = world.create("Progress Bar");
    // Every slot and its two marks exist, hidden, before the control is added, so it never meets a
    // half-built bar.
    for (int s = 0; s < 5; ++s) {
        eng::GameObject* slot = world.create("Slot", barObject);
        slot->setActive(false);
        world.create("Picked", slot)->setActive(false);
        world.create("Dropped", slot)->setActive(false);
    }
    bar = barObject->addComponent<ProgresBarControl>();

    // The car stands where a test puts it: no road to drive along.
    carObject = world.create("Car");
    carObject->setTag("Car");
    carObject->addComponent<eng::Rigidbody2D>(eng::Rigidbody2D::BodyType::Kinematic);
    carObject->addComponent<eng::BoxCollider2D>(eng::Vec2{0.8f, 1.8f});
    car = carObject->addComponent<TargetWalker>();
    car->Character = true;
    car->Roads = world.create("Roads");
    cashText = world.create("CashText");
    cashText->addComponent<eng::TextRenderer>();
    cashText->makeTemplate();
    car->CashText = cashText;
    hud->Car = car;
    bar->Car = car;

    ldc = world.create("Last Destination")->addComponent<LastDestinationControl>();

    // Passengers are 20 apart along y, with each drop 10 above its pick-up: passenger 1 waits at
    // 20 and gets out at 30, level with no one else's points.
    for (int i = 0; i < passengers; ++i) {
        const float y = 20.0f * static_cast<float>(i);
        eng::GameObject* p = world.create("PickUp");
        auto* pu = p->addComponent<PickUpLineControl>();
        eng::GameObject* ic = world.create("IC", p);
        ic->transform().setPosition(eng::Vec2{kWaitX, y});
        ic->transform().setRotation(-90);
        pu->IC = ic->addComponent<IndexControl>();
        pickUps.push_back(pu);

        eng::GameObject* d = world.create("Drop");
        auto* dl = d->addComponent<DropLineControl>();
        // The tall, thin detector spans 1.5 either side of the drop's height, 8.5 to 11.5 for
        // passenger 0, while the drop point itself is only 0.3 square.
        trigger(world, "Detector", "ManDropDetector", {kDetectorX, y + 10}, {0.2f, 3}, d);
        eng::GameObject* ig =
            trigger(world, "IG", "ManDropPoint", {kDropX, y + 10}, {0.3f, 0.3f}, d);
        ig->transform().setRotation(-90);
        dl->IG = ig->addComponent<IndexControl>();
        drops.push_back(dl);
    }

    spawner = world.create("Man Spawner")->addComponent<ManSpawner>();
    std::vector<eng::GameObject*> templates =
        makeTemplates ? makeTemplates(world) : passengercontent::makePassengerTemplates(world);
    // Stops at the shorter of the two lists: surplus templates are ignored, and slots without one
    // stay as they were.
    for (size_t k = 0; k < templates.size() && k < spawner->MenNew.size(); ++k)
        spawner->MenNew[k] = templates[k];
    for (auto* pu : pickUps) spawner->PickUpPoints.emplace_back(pu);
    for (auto* dl : drops) spawner->DropOffPoints.emplace_back(dl);
    spawner->Car = car;
    spawner->GCC = hud;
    spawner->LDC = ldc;
    // One frame passes before spawning so that the new components have run once, and another after
    // it for the men.
    step();  // first frames
    spawner->SpawnMen();
    step();
}

void PassengerFixture::step(int n) {
    for (int i = 0; i < n; ++i) world.tick(kDt);
}

// The index is not checked, so i must be below the list's length, and the entry must really be a
// ManController.
ManController* PassengerFixture::man(int i) const {
    return static_cast<ManController*>(car->MenToPickUpList[static_cast<size_t>(i)].get());
}

// The car is put in place without driving: for i = 2 it stands at y = 40. The flags go up before
// StopActivity, so that they are already set when it runs.
void PassengerFixture::stopAtPickUp(int i) {
    carObject->transform().setPosition(eng::Vec2{0, 20.0f * static_cast<float>(i)});
    car->pickUpAction = true;
    car->stopAction = true;
    car->StopActivity();
}

// Differs from a pick-up stop by the extra dropAction and by standing 10 further up, at y = 50 for
// i = 2.
void PassengerFixture::stopAtDrop(int i) {
    carObject->transform().setPosition(eng::Vec2{0, 20.0f * static_cast<float>(i) + 10});
    car->pickUpAction = true;
    car->stopAction = true;
    car->dropAction = true;
    car->StopActivity();
}

// The first wait lets the pick-up finish and clear stopAction; moving on sooner would raise the
// same flag for the drop while the earlier stop was still using it. The second wait ends when the
// passenger has stopped walking.
void PassengerFixture::serve(int i) {
    stopAtPickUp(i);
    stepWhile([&] { return car->stopAction; });
    stopAtDrop(i);
    stepWhile([&] { return man(i)->walking; });
}

// Reads the saved amount, not the text on screen.
int PassengerFixture::cash() const {
    return store->getInt(StoreKey::Cash);
}

// Returns -1 when there is no sprite, a value that cannot be mistaken for a real alpha between 0
// and 1.
float PassengerFixture::alphaOf(const eng::GameObject& o) const {
    auto* sr = o.getComponent<eng::SpriteRenderer>();
    return sr ? sr->color.a : -1;
}

}  // namespace passengertest

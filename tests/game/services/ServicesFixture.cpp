/*
 * Builds the services' windows in a world that tests step by hand, and records what comes out:
 * pages for the browser in `opened`, consent events in `verified`. Settings, opener, rules hook
 * and listener are shared by the whole process, so SetUp and TearDown must run in pairs, also when
 * a test rebuilds the world midway.
 */
#include "tests/game/services/ServicesFixture.h"

#include "engine/input/Input.h"
#include "game/content/services/ServiceScreens.h"
#include "game/control/ServiceLinks.h"
#include "game/services/BrowserLink.h"
#include "game/services/GDPRConsentManager.h"

namespace servicestest {

eng::GameObject* findBelow(eng::GameObject* root, const std::string& name) {
    if (!root) return nullptr;
    if (root->name == name) return root;
    for (eng::GameObject* c : root->children())
        if (eng::GameObject* hit = findBelow(c, name)) return hit;
    return nullptr;
}

void ServicesFixture::SetUp() {
    saved = ServiceSettings::Get();
    ServiceSettings::Get() = ServiceSettings{};
    ServiceSettings::Get().makerPage = "https://curbside.game";
    ServiceSettings::Get().storePage =
        "https://play.google.com/store/apps/details?id=game.curbside";
    BrowserLink::opener = [this](std::string_view url) {
        opened.emplace_back(url);
        return true;
    };
    servicescontent::buildServiceScreens(*world);
    listener_ = GDPRConsentManager::OnGDPRVerified.add([this](bool v) { verified.push_back(v); });
}

void ServicesFixture::TearDown() {
    // The listener captures `this`, and a test's rules hook may hold its locals by reference, so
    // both are dropped before the world goes.
    GDPRConsentManager::OnGDPRVerified.remove(listener_);
    GDPRConsentManager::RulesApply = nullptr;
    BrowserLink::opener = nullptr;
    ServiceLinks::SetCurrent(nullptr);
    world.reset();
    ServiceSettings::Get() = saved;
}

void ServicesFixture::run(float seconds) {
    // Adding 0.5 rounds to the nearest frame: 0.9 s gives about 54.5, cut to 54.
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) {
        world->tick(1.0f / 60.0f);
        eng::Input::endFrame();
    }
}

void ServicesFixture::press(const std::string& under, const std::string& name) {
    // A missing window gives a null root, which findBelow answers with null. A failed assertion
    // here leaves press but not the calling test.
    eng::GameObject* b = findBelow(world->find(under), name);
    ASSERT_NE(b, nullptr) << under << "/" << name;
    ASSERT_TRUE(b->activeInHierarchy()) << under << "/" << name;
    auto* button = b->getComponent<eng::ui::Button>();
    ASSERT_NE(button, nullptr) << name;
    button->onClick.invoke();
}

bool ServicesFixture::open(const std::string& name) const {
    eng::GameObject* o = world->find(name);
    return o && o->activeInHierarchy();
}

}  // namespace servicestest

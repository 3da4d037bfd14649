// The VIP gift on the real game scene: a VIP player back after 18 hours finds the panel and
// collecting pays the gift once, with the rising "+$250", and the panel closes; sooner, or not VIP,
// no panel.
#include "engine/ui/Label.h"
#include "game/data/StoreKey.h"
#include "game/ui/level/DeviceSupport.h"
#include "game/ui/menus/VIPGiftPanelControl.h"
#include "game/util/GenericFunctionsScript.h"
#include "tests/support/GameSceneFixture.h"

namespace {

class VIPGiftTest : public GameSceneFixture {
  protected:
    // A returning player whose last gift check was `hours` ago.
    void returnAfter(double hours, int vip) {
        store->setInt(StoreKey::VIP, vip);
        store->setInt(StoreKey::Cash, 1000);
        const auto ago = static_cast<int64_t>(hours * 3600 * TimeSource::kTicksPerSecond);
        store->setString(StoreKey::sysString,
                         DeviceSupport::EncodeLocalTicks(DeviceSupport::LocalTicksNow() - ago));
        DeviceSupport::Instance = nullptr;  // a new run: the check runs once per run
        load();
        seconds(0.5f);
    }
    static bool shown() {
        return VIPGiftPanelControl::Instance &&
               VIPGiftPanelControl::Instance->gameObject().activeInHierarchy();
    }
};

TEST_F(VIPGiftTest, OnlyAVIPPlayerBackAfterEighteenHoursFindsTheGift) {
    struct Case {
        double hours;
        int vip;
        bool gift;
    } cases[] = {{18.1, 1, true}, {17.9, 1, false}, {30, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hours << " hours, VIP " << c.vip);
        store = eng::Store::inMemory();
        returnAfter(c.hours, c.vip);
        EXPECT_EQ(shown(), c.gift);
    }
}

TEST_F(VIPGiftTest, CollectingPaysTheGiftOnceShowsItRisingAndClosesThePanel) {
    returnAfter(20, 1);
    ASSERT_TRUE(shown());
    VIPGiftPanelControl& gift = *VIPGiftPanelControl::Instance;
    gift.CollectButton->onClick.invoke();
    gift.CollectButton->onClick.invoke();  // a second press before the button greys out
    EXPECT_EQ(store->getInt(StoreKey::Cash), 1000 + VIPGiftPanelControl::kGift);
    EXPECT_FALSE(gift.CollectButton->interactable());

    seconds(0.6f);
    eng::GameObject* card = gift.CollectButton->gameObject().parent();
    const eng::ui::Label* rising = nullptr;
    for (eng::GameObject* o : card->children())
        if (o->name == "MoneyText" && o->activeInHierarchy())
            rising = o->getComponent<eng::ui::Label>();
    ASSERT_NE(rising, nullptr);
    EXPECT_EQ(rising->text, "+$250");
    EXPECT_GT(rising->drawColor().a, 0.9f);

    seconds(1.5f);
    EXPECT_FALSE(shown());
    EXPECT_EQ(store->getInt(StoreKey::Cash), 1000 + VIPGiftPanelControl::kGift);
}

}  // namespace

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/render/TextRenderer.h"
#include "game/data/GameDataManager.h"
#include "game/data/StoreKey.h"
#include "game/passengers/BubbleText.h"
#include "tests/game/passengers/PassengerFixture.h"

using namespace passengertest;

namespace {

const std::vector<std::string> kPraise = {"Thanks", "Excellent",    "Nice Driving",
                                          "5 Star", "Professoinal", "Worth it"};

int rowOf(const std::string& line) {
    return std::stoi(line.substr(line.rfind(' ') + 1));
}

}  // namespace

TEST(TalkBubble, OtherVehicleKindsCycleThroughThePraiseTexts) {
    PassengerFixture f("自行车", 1);
    std::vector<std::string>& texts = *f.hud->InspirationTexts;
    ASSERT_EQ(texts, kPraise);
    f.store->setInt(StoreKey::inspireTextIndex, 0);
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(f.man(0)->NextBubbleText(), kPraise[static_cast<size_t>(k)]);
        EXPECT_EQ(f.store->getInt(StoreKey::inspireTextIndex), k + 1);
    }
    EXPECT_EQ(texts, kPraise);  // no reshuffle before the end
}

TEST(TalkBubble, TheLastPraiseTextWrapsTheIndexAndReshufflesTheTexts) {
    PassengerFixture f("自行车", 1);
    std::vector<std::string>& texts = *f.hud->InspirationTexts;
    f.store->setInt(StoreKey::inspireTextIndex, 5);
    // The reshuffle draws what this reference shuffle draws from the same seed.
    std::vector<std::string> expected = kPraise;
    eng::Random::seed(11);
    GameCanvasControl::ReshuffleInspireText(expected);
    ASSERT_NE(expected, kPraise);
    eng::Random::seed(11);
    EXPECT_EQ(f.man(0)->NextBubbleText(), "Worth it");
    EXPECT_EQ(f.store->getInt(StoreKey::inspireTextIndex), 0);
    EXPECT_EQ(texts, expected);
    EXPECT_EQ(f.man(0)->NextBubbleText(), expected[0]);
}

TEST(TalkBubble, AStoredIndexPastTheTextsStartsOver) {
    PassengerFixture f("自行车", 1);
    f.store->setInt(StoreKey::inspireTextIndex, 40);
    EXPECT_EQ(f.man(0)->NextBubbleText(), kPraise[0]);
    EXPECT_EQ(f.store->getInt(StoreKey::inspireTextIndex), 1);
}

TEST(TalkBubble, KnownKindsSayALineOfTheirListFromItsFirstRowOn) {
    struct Case {
        const char* car;
        int firstRow;
    };
    for (Case c : {Case{"的士", 7}, Case{"警车", 7}, Case{"货车", 7}, Case{"救护车", 5},
                   Case{"消防车", 7}}) {
        SCOPED_TRACE(c.car);
        eng::Random::seed(5);
        PassengerFixture f(c.car, 1);
        f.store->setInt(StoreKey::inspireTextIndex, 0);
        std::vector<int> seen;
        for (int i = 0; i < 80; ++i) {
            const std::string line = f.man(0)->NextBubbleText();
            ASSERT_EQ(line.rfind(std::string(c.car) + " line ", 0), 0u) << line;
            seen.push_back(rowOf(line));
        }
        EXPECT_EQ(*std::min_element(seen.begin(), seen.end()), c.firstRow);
        EXPECT_EQ(*std::max_element(seen.begin(), seen.end()), 9);  // the last of 10 rows
        // The praise index still advances underneath.
        EXPECT_EQ(f.store->getInt(StoreKey::inspireTextIndex), 80 % 6);
    }
}

TEST(TalkBubble, AListNoLongerThanItsFirstRowDrawsFromAllOfIt) {
    eng::Random::seed(2);
    PassengerFixture f("救护车", 1);
    f.talk = talkTable(10, 3);
    GameDataManager::Instance()->DecodeTalkListData();
    for (int i = 0; i < 30; ++i) {
        const int row = rowOf(f.man(0)->NextBubbleText());
        EXPECT_GE(row, 0);
        EXPECT_LT(row, 3);
    }
}

TEST(TalkBubble, LongLinesBreakIntoTwoAndShortOnesStayOnOne) {
    EXPECT_EQ(BubbleText::SplitInTwo("Nice Driving"), "Nice\nDriving");
    EXPECT_EQ(BubbleText::SplitInTwo("Thanks"), "Thanks");
    // Chinese breaks between characters, near the middle.
    EXPECT_EQ(BubbleText::SplitInTwo("师傅开得真稳谢谢"), "师傅开得\n真稳谢谢");
    EXPECT_EQ(BubbleText::SplitInTwo("到了 OK"), "到了\nOK");
    // A talk line of the table: the second line does not start with the comma.
    EXPECT_EQ(BubbleText::SplitInTwo("航班还来得及，您真是救星。"), "航班还来得及，\n您真是救星。");

    PassengerFixture f;
    eng::GameObject* o = f.world.create("Text");
    auto* text = o->addComponent<eng::TextRenderer>();
    BubbleText::Fit(*text, "Thanks");
    EXPECT_EQ(text->text(), "Thanks");
    EXPECT_FLOAT_EQ(text->size, BubbleText::kTextSize);
    BubbleText::Fit(*text, "刚好赶上开会，太感谢了。有点长的一句话");
    EXPECT_NE(text->text().find('\n'), std::string::npos);
    EXPECT_LE(text->boxSize().x, BubbleText::kMaxWidth + 1e-3f);
    EXPECT_LE(text->boxSize().y, BubbleText::kMaxHeight + 1e-3f);
}

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "game/content/passengers/PassengerTemplates.h"
#include "game/data/GameDataManager.h"
#include "game/data/StoreKey.h"
#include "game/passengers/BubbleText.h"
#include "game/passengers/ManController.h"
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
}

namespace {

int lineCount(const std::string& s) {
    return 1 + static_cast<int>(std::count(s.begin(), s.end(), '\n'));
}

// The bubble's body pictures, bottom to top, as (bottom, top) in the bubble's own units.
struct Span {
    float from, to;
};
Span spanOf(eng::GameObject& bubble, const char* piece) {
    eng::GameObject* o = bubble.findChild(piece);
    EXPECT_NE(o, nullptr) << piece;
    if (!o) return {};
    const float y = o->transform().localPosition().y;
    return {y, y + o->getComponent<eng::SpriteRenderer>()->size.y};
}

}  // namespace

TEST(TalkBubble, ALongLineWrapsAtTheBalloonsTextSizeAndTheBodyGrowsToHoldIt) {
    PassengerFixture f;
    eng::GameObject* bubble =
        f.world.instantiate(*passengercontent::makeTalkBubbleTemplate(f.world));
    auto* text = bubble->child(0)->getComponent<eng::TextRenderer>();
    struct Case {
        const char* line;
        int lines;  // at most
    };
    const Case cases[] = {
        {"Thanks", 1},
        {"师傅开得真稳，谢谢！", 2},
        {"Your car is so clean and comfy.", 3},
        {"The smoke in the stairwell has cleared, thanks.", 4},
        {"I was just passing by, honestly, it wasn't me!", 4},
        {"航班还来得及，您真是救星。", 2},
        {"刚好赶上开会，太感谢了。有点长的一句话，还要再长一点才能说完。", 4},
        {"Thanks so much, I made it in time and the doctor is happy.", 5},
    };
    float shortest = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const eng::Vec2 box = BubbleText::Fit(*text, c.line);
        // The text keeps its size and stays inside the balloon's width, in few lines.
        EXPECT_FLOAT_EQ(text->size, BubbleText::kTextSize);
        EXPECT_LE(box.x, BubbleText::kMaxWidth + 1e-3f);
        EXPECT_LE(lineCount(text->text()), c.lines) << text->text();
        std::string flat = text->text();
        std::replace(flat.begin(), flat.end(), '\n', ' ');
        if (std::string_view(c.line).find(' ') == std::string_view::npos) std::erase(flat, ' ');
        EXPECT_EQ(flat, c.line) << "nothing but the breaks changes";

        // The body, three pictures end to end, holds the text with room around it.
        BubbleText::Arrange(*bubble, box, BubbleText::kBodyLeft);
        const Span bottom = spanOf(*bubble, "BodyBottom"), middle = spanOf(*bubble, "BodyMiddle"),
                   top = spanOf(*bubble, "BodyTop");
        // End to end: the middle reaches a little under each cap, never short of it.
        EXPECT_LE(middle.from, bottom.to);
        EXPECT_GT(middle.from, bottom.from);
        EXPECT_GE(middle.to, top.from);
        EXPECT_LT(middle.to, top.to);
        const float outlineBottom = bottom.from + BubbleText::kBottomCapOutline;
        const float outlineTop = top.to - BubbleText::kTopCapOutline;
        EXPECT_NEAR(outlineBottom, BubbleText::kBodyBottom, 1e-4f);
        const eng::Vec3 at = bubble->child(0)->transform().localPosition();
        EXPECT_GE(at.y - box.y / 2 - outlineBottom, 0.15f);
        EXPECT_GE(outlineTop - (at.y + box.y / 2), 0.15f);
        EXPECT_NEAR(at.x, BubbleText::kBodyLeft + BubbleText::kBodyWidth / 2, 1e-4f);
        // Drawn bottom up: the middle under the caps, the tail over the body, the text last.
        auto drawnAfter = [&](const char* a, const char* b) {
            const eng::GameObject* oa = bubble->findChild(a);
            const eng::GameObject* ob = bubble->findChild(b);
            return oa->getComponent<eng::SpriteRenderer>()->serial() >
                   ob->getComponent<eng::SpriteRenderer>()->serial();
        };
        EXPECT_TRUE(drawnAfter("BodyTop", "BodyMiddle"));
        EXPECT_TRUE(drawnAfter("BodyBottom", "BodyMiddle"));
        EXPECT_GT(bubble->getComponent<eng::SpriteRenderer>()->serial(),
                  bubble->findChild("BodyTop")->getComponent<eng::SpriteRenderer>()->serial());
        EXPECT_GT(text->serial(), bubble->getComponent<eng::SpriteRenderer>()->serial());
        if (shortest == 0) shortest = outlineTop - outlineBottom;
    }
    EXPECT_NEAR(shortest, BubbleText::kMinBodyHeight, 1e-4f) << "one line: the usual balloon";
}

TEST(TalkBubble, ABalloonNearTheScreensSideSlidesAlongItsTailToStayOnScreen) {
    // World x of the tail's tip, and the view's sides.
    constexpr float kLeft = -4.5f, kRight = 4.5f, kScale = 0.95f;
    const float usualLeft = (BubbleText::kBodyLeft - BubbleText::kOverhang) * kScale;
    const float usualRight =
        (BubbleText::kBodyLeft + BubbleText::kBodyWidth + BubbleText::kOverhang) * kScale;
    struct Case {
        const char* what;
        float tip;
        bool fits;  // the whole body can stay on screen with the tail under it
    };
    const Case cases[] = {
        {"in the middle", 0, true},
        {"near the left side", kLeft + 0.4f, true},
        {"near the right side", kRight - 0.5f, true},
        {"on the left side", kLeft + 0.1f, false},
        {"beyond the right side", kRight + 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const float body = BubbleText::BodyLeft(c.tip, c.tip, kScale, kLeft, kRight);
        const float left = c.tip + (body - BubbleText::kOverhang) * kScale;
        const float right = left + (BubbleText::kBodyWidth + 2 * BubbleText::kOverhang) * kScale;
        // The tail's base stays on the straight part of the body's lower edge.
        EXPECT_LE(body, -BubbleText::kTailLeft - BubbleText::kCorner + 1e-4f);
        EXPECT_GE(body + BubbleText::kBodyWidth,
                  BubbleText::kTailRight + BubbleText::kCorner - 1e-4f);
        if (c.fits) {
            EXPECT_GE(left, kLeft - 1e-4f);
            EXPECT_LE(right, kRight + 1e-4f);
        }
        // Where the usual place is on screen, the balloon stays there.
        if (c.tip + usualLeft >= kLeft && c.tip + usualRight <= kRight) {
            EXPECT_FLOAT_EQ(body, BubbleText::kBodyLeft);
        }
    }
}

TEST(TalkBubble, APassengerPayingAtTheScreensSideShowsAllOfItsBalloon) {
    // The view's right side just past the drop point the passenger walks out to, on a tall
    // phone; the balloon on the road side of the passenger and on the other.
    for (bool roadSide : {true, false}) {
        SCOPED_TRACE(roadSide ? "road side" : "kerb side");
        eng::Random::seed(5);
        PassengerFixture f;
        ManController* m = f.man(0);
        f.drops[0]->IG->right = roadSide;
        f.stopAtPickUp(0);
        f.stepWhile([&] { return f.car->stopAction; });
        f.stopAtDrop(0);
        eng::Input::setScreenSize({1080, 2400});
        eng::GameObject* camObject = f.world.create("Camera");
        auto* cam = camObject->addComponent<eng::Camera>();
        const float x = f.drops[0]->IG->transform().position().x;
        camObject->transform().setPosition({x - cam->view().halfWidth() + 0.6f, 0, -10});
        const eng::Bounds view = cam->view().worldRect();
        f.stepWhile([&] { return f.car->MenDropped == 0; });
        ASSERT_TRUE(m->lastBubble);
        eng::GameObject* bubble = m->lastBubble.get();
        // While it shows: risen and full size, then with the passenger at its drop point.
        for (int frames : {30, 50}) {
            f.step(frames == 30 ? 30 : 20);
            for (const char* piece : {"BodyTop", "BodyMiddle", "BodyBottom"}) {
                eng::Bounds b;
                ASSERT_TRUE(
                    bubble->findChild(piece)->getComponent<eng::SpriteRenderer>()->worldBounds(b));
                EXPECT_GE(b.min.x, view.min.x) << piece << " after " << frames;
                EXPECT_LE(b.max.x, view.max.x) << piece << " after " << frames;
            }
            // The tail still points at the passenger, beside it as ever.
            EXPECT_NEAR(bubble->transform().position().x,
                        m->transform().position().x + (roadSide ? -0.25f : 0.25f), 0.05f);
        }
    }
    eng::Input::reset();
}

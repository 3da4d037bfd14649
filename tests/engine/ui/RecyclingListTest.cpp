// Recycling lists: only the visible cells exist, each told its index whenever it is (re)used,
// while scrolling both ways, jumping, and after the number of positions changes.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

#include "engine/ui/RecyclingCell.h"
#include "engine/ui/RecyclingList.h"
#include "tests/engine/ui/UiFixture.h"

namespace eng::ui {
namespace {

struct Told {
    GameObject* cell;
    int index;
};
std::vector<Told>* g_told = nullptr;

class CellProbe : public Cloneable<CellProbe>, public RecyclingCell {
  public:
    int index = -1;
    void scrollCellIndex(int i) override {
        index = i;
        if (g_told) g_told->push_back({&gameObject(), i});
    }
};

class RecyclingListTest : public UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        g_told = &told;
        // A 300 x 400 view; cells 280 x 100 with 10 between lines: a line every 110 units.
        sv = makeScrollView(root, "List", {0, 0}, {300, 400}, false);
        sv->movementType = ScrollMovement::Clamped;
        RectTransform* tpl = makeElement(root, "CellTemplate", {}, {280, 100});
        tpl->gameObject().addComponent<Image>();
        tpl->gameObject().addComponent<CellProbe>();
        tpl->gameObject().makeTemplate();
        list = sv->gameObject().addComponent<RecyclingList>();
        list->cellTemplate = &tpl->gameObject();
        list->spacing = 10;
        list->setTotalCount(50);
    }
    void TearDown() override {
        g_told = nullptr;
        UiFixture::TearDown();
    }
    std::vector<int> toldIndices() {
        std::vector<int> out;
        for (auto& t : told) out.push_back(t.index);
        told.clear();
        return out;
    }
    float scrolled() const { return sv->content->anchoredPosition.y; }
    void scrollTo(float distance) {
        sv->content->anchoredPosition.y = distance;
        frame();
    }
    // Every line overlapping the view has its cell, each told its own index and standing in its
    // line's place; nothing else is shown.
    void expectShowsExactlyTheVisibleLines(int perLine = 1, float pitch = 110, float cell = 100) {
        float d = scrolled();
        int count = list->totalCount();
        int lines = (count + perLine - 1) / perLine;
        std::vector<int> want;
        for (int line = 0; line < lines; ++line)
            if (line * pitch < d + 400 && line * pitch + cell > d)
                for (int k = 0; k < perLine && line * perLine + k < count; ++k)
                    want.push_back(line * perLine + k);
        std::vector<int> got;
        for (int i = list->firstShown(); i >= 0 && i <= list->lastShown(); ++i)
            if (GameObject* c = list->cellAt(i)) {
                got.push_back(i);
                EXPECT_TRUE(c->activeInHierarchy());
                EXPECT_EQ(c->getComponent<CellProbe>()->index, i);
                // The cell's top edge, in the content's space, is its line's start.
                UiRect b = c->getComponent<RectTransform>()->frame().bounds();
                float contentTop = sv->content->frame().bounds().max().y;
                EXPECT_NEAR(contentTop - b.max().y, (i / perLine) * pitch, 0.01f) << "index " << i;
            }
        EXPECT_EQ(got, want) << "scrolled " << d;
        EXPECT_EQ(list->shownCount(), want.size());
    }

    ScrollView* sv = nullptr;
    RecyclingList* list = nullptr;
    std::vector<Told> told;
};

TEST_F(RecyclingListTest, FillsTheViewAndSizesTheContent) {
    EXPECT_EQ(toldIndices(), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(list->cellsMade(), 4u);
    EXPECT_NEAR(sv->content->size().y, 50 * 110 - 10, 0.01f);
    expectShowsExactlyTheVisibleLines();
}

TEST_F(RecyclingListTest, ScrollingDownAndBackReusesCellsAndTellsEachReuse) {
    toldIndices();
    scrollTo(110);  // line 0 leaves exactly as line 4 enters
    EXPECT_EQ(toldIndices(), (std::vector<int>{4}));
    expectShowsExactlyTheVisibleLines();
    scrollTo(95);  // the last five units of line 0 are back in view
    EXPECT_EQ(toldIndices(), (std::vector<int>{0}));
    expectShowsExactlyTheVisibleLines();
    // Step down to the end and back, a few units at a time, checking every frame.
    for (float d = 95; d <= 5090; d += 37) {
        scrollTo(d);
        expectShowsExactlyTheVisibleLines();
    }
    for (float d = 5090; d >= 0; d -= 53) {
        scrollTo(d);
        expectShowsExactlyTheVisibleLines();
    }
    EXPECT_LE(list->cellsMade(), 5u);  // never more than a view's worth
}

TEST_F(RecyclingListTest, DraggingTheListThroughInput) {
    toldIndices();
    Vec2 at{540, 800};
    down(at);
    for (int i = 1; i <= 30; ++i) {
        move(at + Vec2{0, 20.0f * i});
        expectShowsExactlyTheVisibleLines();
    }
    up(at + Vec2{0, 600});
    for (int i = 0; i < 120; ++i) {  // gliding on
        frame();
        expectShowsExactlyTheVisibleLines();
    }
    EXPECT_GT(scrolled(), 570);
    down(at);
    for (int i = 1; i <= 40; ++i) move(at - Vec2{0, 25.0f * i});
    up(at - Vec2{0, 1000});
    for (int i = 0; i < 240; ++i) frame();
    EXPECT_NEAR(scrolled(), 0, 0.01f);
    expectShowsExactlyTheVisibleLines();
}

TEST_F(RecyclingListTest, CountChanges) {
    scrollTo(5090);  // the very end: lines 46 to 49
    expectShowsExactlyTheVisibleLines();
    toldIndices();
    list->setTotalCount(10);  // shorter than where the view was: it moves to the new end
    EXPECT_NEAR(scrolled(), 10 * 110 - 10 - 400, 0.01f);
    expectShowsExactlyTheVisibleLines();
    EXPECT_EQ(toldIndices(), (std::vector<int>{6, 7, 8, 9}));
    // Growing keeps the place and does not tell the cells that stay.
    list->setTotalCount(30);
    EXPECT_NEAR(scrolled(), 690, 0.01f);
    EXPECT_EQ(toldIndices(), (std::vector<int>{}));
    expectShowsExactlyTheVisibleLines();
    list->setTotalCount(2);
    EXPECT_FLOAT_EQ(scrolled(), 0);
    expectShowsExactlyTheVisibleLines();
    list->setTotalCount(0);
    EXPECT_EQ(list->shownCount(), 0u);
    frame();
    list->setTotalCount(-3);
    EXPECT_EQ(list->totalCount(), 0);
    list->setTotalCount(5);
    expectShowsExactlyTheVisibleLines();
}

TEST_F(RecyclingListTest, JumpsRefreshAndRefill) {
    list->scrollToIndex(20);
    EXPECT_NEAR(scrolled(), 20 * 110, 0.01f);
    expectShowsExactlyTheVisibleLines();
    list->scrollToIndex(49);  // cannot scroll past the end
    EXPECT_NEAR(scrolled(), 5090, 0.01f);
    expectShowsExactlyTheVisibleLines();
    toldIndices();
    list->refreshCells();
    EXPECT_EQ(toldIndices(), (std::vector<int>{46, 47, 48, 49}));
    // Refilling from the first cell tells every shown cell once.
    list->refillCells(0);
    EXPECT_FLOAT_EQ(scrolled(), 0);
    EXPECT_EQ(toldIndices(), (std::vector<int>{0, 1, 2, 3}));
    expectShowsExactlyTheVisibleLines();
}

TEST_F(RecyclingListTest, GridsAndHorizontalLists) {
    // Three cells a line, 90 wide: the lines are centred across the content.
    list->cellsPerLine = 3;
    list->cellSize = {90, 100};
    list->setTotalCount(10);  // 4 lines, the last holding one cell
    frame();
    expectShowsExactlyTheVisibleLines(3);
    UiRect first = list->cellAt(0)->getComponent<RectTransform>()->frame().bounds();
    UiRect third = list->cellAt(2)->getComponent<RectTransform>()->frame().bounds();
    EXPECT_NEAR(first.center().x + third.center().x, 2 * 540, 0.01f);
    scrollTo(40);
    expectShowsExactlyTheVisibleLines(3);

    // A horizontal strip of 200-wide cells in a 600-wide view.
    ScrollView* strip = makeScrollView(root, "Strip", {0, 600}, {600, 200}, true);
    auto* h = strip->gameObject().addComponent<RecyclingList>();
    h->direction = ListDirection::Horizontal;
    h->cellTemplate = list->cellTemplate;
    h->cellSize = {200, 180};
    toldIndices();
    h->setTotalCount(8);
    EXPECT_EQ(toldIndices(), (std::vector<int>{0, 1, 2}));
    strip->content->anchoredPosition.x = -300;  // scrolled right by 300: cells 1 to 4
    frame();
    EXPECT_EQ(h->firstShown(), 1);
    EXPECT_EQ(h->lastShown(), 4);
    UiRect c1 = h->cellAt(1)->getComponent<RectTransform>()->frame().bounds();
    EXPECT_NEAR(c1.x, 540 - 300 + 200 - 300, 0.01f);
    h->scrollToIndex(7);
    EXPECT_EQ(h->lastShown(), 7);
    EXPECT_NEAR(strip->horizontalNormalizedPosition(), 1, 1e-4f);
}

}  // namespace
}  // namespace eng::ui

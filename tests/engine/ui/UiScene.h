/*
 * The constructor builds the whole screen at once: the canvas, the touch area, the panels in rows
 * of four, then the scroll view and its list. The pointers it keeps refer to objects made in the
 * World passed in, so use them only while that World lives.
 */
#pragma once
// A busy screen for measurements: a HUD of about 300 elements (panels of pictures, labels and
// buttons), a touch area under it and a recycling list of 60 cells in a scroll view.
#include <string>

#include "engine/ui/RecyclingList.h"
#include "engine/ui/UiBuild.h"

namespace eng::ui {

struct UiScene {
    GameObject* canvas = nullptr;
    ScrollView* scroll = nullptr;
    RecyclingList* list = nullptr;
    int elements = 0;

    explicit UiScene(World& w, int panels = 32) {
        canvas = makeCanvas(w, "HUD");
        makeTouchArea(canvas, "Touch");
        for (int p = 0; p < panels; ++p) {
            // The remainder picks the column and the integer division the row: panel 5 lands at x
            // = -400 + 260 = -140 and y = 700 - 250 = 450.
            Vec2 at{-400.0f + (p % 4) * 260, 700.0f - (p / 4) * 250};
            Image* panel = makeImage(canvas, "Panel", "ui/panel", at, {240, 230});
            GameObject* po = &panel->gameObject();
            makeLabel(po, "Title", "第" + std::to_string(p) + "关", 36, {0, 80}, {220, 50});
            for (int s = 0; s < 3; ++s)
                makeImage(po, "Star", "ui/star", {-60.0f + s * 60, 20}, {50, 50});
            Image* bar = makeImage(po, "Bar", "ui/bar", {0, -30}, {200, 20});
            bar->type = ImageType::Filled;
            bar->fillMethod = FillMethod::Horizontal;
            bar->setFillAmount(0.3f + 0.02f * p);
            Button* b = makeButton(po, "Go", "ui/button", {0, -80}, {160, 60});
            makeLabel(&b->gameObject(), "Text", "GO", 30, {}, {160, 60});
            elements += 9;
        }
        scroll = makeScrollView(canvas, "List", {0, -650}, {900, 500}, false);
        RectTransform* tpl = makeElement(canvas, "Cell", {}, {860, 120});
        tpl->gameObject().addComponent<Image>()->sprite = "ui/cell";
        makeLabel(&tpl->gameObject(), "Text", "cell", 40, {}, {800, 100});
        tpl->gameObject().makeTemplate();
        list = scroll->gameObject().addComponent<RecyclingList>();
        list->cellTemplate = &tpl->gameObject();
        list->spacing = 10;
        // Set after the template and the spacing, so the list has both when it learns its cell
        // count.
        list->setTotalCount(60);
        // Reads shownCount, so it must follow setTotalCount; each shown cell adds two, its picture
        // and its label.
        elements += 4 + static_cast<int>(list->shownCount()) * 2;
    }
};

}  // namespace eng::ui

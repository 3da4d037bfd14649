// The screen layer drawn by the real (software) renderer: colours land where the layout puts
// them, filled bars stop at their fill, scroll content is cut at its viewport and canvases on a
// tall window keep their anchors. CURBSIDE_UI_PICTURE=FILE saves the picture to look at.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderDevice.h"
#include "engine/ui/UiBuild.h"

namespace eng::ui {
namespace {

constexpr uint32_t kBlack = 0x000000, kRed = 0xff0000, kGreen = 0x00ff00, kBlue = 0x0000ff,
                   kWhite = 0xffffff;

class ScreenPictureTest : public ::testing::Test {
  protected:
    // A quarter-size window of the reference canvas, or a tall one.
    void open(int w, int h) {
        Input::setScreenSize({static_cast<float>(w), static_cast<float>(h)});
        GameObject* cam = world.create("Main Camera");
        cam->setTag("MainCamera");
        cam->addComponent<Camera>()->backgroundColor = Color::black();
        device = SdlRenderDevice::offscreen(w, h);
        ASSERT_TRUE(device);
        canvas = makeCanvas(world, "Canvas");
    }
    void TearDown() override { Input::setScreenSize({540, 960}); }

    void draw() {
        world.system<RenderSystem>().render(*device);
        if (shot) SDL_FreeSurface(shot);
        shot = device->capture();
        if (const char* path = std::getenv("CURBSIDE_UI_PICTURE")) device->savePng(path);
    }
    // The colour at a canvas point.
    uint32_t at(Vec2 canvasPoint) {
        Vec2 px = canvas->getComponent<Canvas>()->canvasToScreen(canvasPoint);
        int x = static_cast<int>(px.x), y = static_cast<int>(px.y);
        if (!shot || x < 0 || y < 0 || x >= shot->w || y >= shot->h) return 0xdeadbe;
        uint32_t p;
        std::memcpy(&p, static_cast<const uint8_t*>(shot->pixels) + y * shot->pitch + x * 4, 4);
        return p & 0xffffff;
    }
    static ::testing::AssertionResult near(uint32_t got, uint32_t want) {
        for (int shift : {16, 8, 0})
            if (std::abs(static_cast<int>((got >> shift) & 0xff) -
                         static_cast<int>((want >> shift) & 0xff)) > 12)
                return ::testing::AssertionFailure()
                       << std::hex << "colour " << got << ", expected " << want;
        return ::testing::AssertionSuccess();
    }
    ~ScreenPictureTest() override {
        if (shot) SDL_FreeSurface(shot);
    }

    World world;
    std::unique_ptr<SdlRenderDevice> device;
    GameObject* canvas = nullptr;
    SDL_Surface* shot = nullptr;
};

TEST_F(ScreenPictureTest, ElementsFillsAndClipsLandWhereTheLayoutPutsThem) {
    open(270, 480);
    Image* panel = makeImage(canvas, "Panel", "", {-300, 500}, {300, 300});
    panel->color = Color::rgb(kBlue);
    Image* bar = makeImage(canvas, "Bar", "", {0, 0}, {800, 100});
    bar->color = Color::rgb(kGreen);
    bar->type = ImageType::Filled;
    bar->fillMethod = FillMethod::Horizontal;
    bar->setFillAmount(0.5f);
    ScrollView* sv = makeScrollView(canvas, "List", {0, -500}, {400, 300}, false);
    sv->content->sizeDelta.y = 1200;
    Image* row = makeImage(&sv->content->gameObject(), "Row", "", {0, 0}, {400, 1200}, {0.5f, 1});
    row->rectTransform()->pivot = {0.5f, 1};
    row->color = Color::rgb(kWhite);
    Label* title = makeLabel(canvas, "Title", "第一关 LEVEL 1", 90, {0, 800}, {1000, 140});
    title->color = Color::rgb(kRed);
    title->outline = true;
    draw();

    EXPECT_TRUE(near(at({240, 1460}), kBlue));  // the panel's middle
    EXPECT_TRUE(near(at({80, 1460}), kBlack));  // left of it
    EXPECT_TRUE(near(at({340, 960}), kGreen));  // the shown half of the bar
    EXPECT_TRUE(near(at({740, 960}), kBlack));  // the empty half
    EXPECT_TRUE(near(at({540, 460}), kWhite));  // the list row inside its view
    EXPECT_TRUE(near(at({540, 280}), kBlack));  // the same row below the view: cut off
    EXPECT_TRUE(near(at({540, 640}), kBlack));  // and above it
}

TEST_F(ScreenPictureTest, ATallWindowKeepsEdgeAnchors) {
    open(270, 585);  // 1080 x 2340 at a quarter
    Image* top = makeImage(canvas, "Top", "", {0, -50}, {200, 100}, {0.5f, 1});
    top->color = Color::rgb(kRed);
    Image* bottom = makeImage(canvas, "Bottom", "", {0, 50}, {200, 100}, {0.5f, 0});
    bottom->color = Color::rgb(kBlue);
    draw();
    EXPECT_TRUE(near(at({540, 2340 - 50}), kRed));
    EXPECT_TRUE(near(at({540, 50}), kBlue));
    EXPECT_TRUE(near(at({540, 1170}), kBlack));
}

}  // namespace
}  // namespace eng::ui

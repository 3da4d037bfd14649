/*
 * Gives drawing tests a small world they can fill, render and read back as colours. SetUp makes
 * the camera and the device, a test then places sprites built from SVG text, calls draw(), and
 * reads pixels straight from the device's surface. Reading before draw() shows nothing of the new
 * sprites. The world and the device are fresh for each test, but the screen size in Input is
 * static and is set again on the way out.
 */
#pragma once
// A world with a main camera drawn into an off-screen picture (the headless backend), plain
// pictures made in memory, and reading back the drawn colours by world point or pixel.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderDevice.h"
#include "engine/render/SpriteRenderer.h"

namespace eng::test {

// A picture of one colour, w x h SVG units.
inline Sprite solidSprite(const std::string& name, uint32_t rgb, int w = 100, int h = 100) {
    // The mask keeps the colour to the six digits that %06x is meant to give; a value with alpha,
    // such as 0xff336699, would otherwise print eight.
    char svg[256];
    std::snprintf(svg, sizeof svg,
                  "<svg xmlns='http://www.w3.org/2000/svg' width='%d' height='%d'>"
                  "<rect x='0' y='0' width='%d' height='%d' fill='#%06x'/></svg>",
                  w, h, w, h, rgb & 0xffffff);
    return Sprite::fromSvg(name, svg);
}

// Left half one colour, right half another.
inline Sprite halvesSprite(const std::string& name, uint32_t left, uint32_t right) {
    char svg[320];
    std::snprintf(svg, sizeof svg,
                  "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100'>"
                  "<rect x='0' y='0' width='50' height='100' fill='#%06x'/>"
                  "<rect x='50' y='0' width='50' height='100' fill='#%06x'/></svg>",
                  left & 0xffffff, right & 0xffffff);
    return Sprite::fromSvg(name, svg);
}

// Colours as 0xRRGGBB; equal within a tolerance per channel.
inline ::testing::AssertionResult nearColour(uint32_t actual, uint32_t expected, int tol = 10) {
    // Red, green and blue are judged apart and the first one too far off ends the check. With a
    // tolerance of 10, 0x3a66cc passes for 0x3366cc (7 off in red) and 0x4066cc fails (13 off).
    for (int shift : {16, 8, 0}) {
        int a = static_cast<int>((actual >> shift) & 0xff),
            e = static_cast<int>((expected >> shift) & 0xff);
        if (std::abs(a - e) > tol) {
            char buf[96];
            std::snprintf(buf, sizeof buf, "colour %06x, expected %06x", actual & 0xffffff,
                          expected & 0xffffff);
            return ::testing::AssertionFailure() << buf;
        }
    }
    return ::testing::AssertionSuccess();
}

// Reads a pixel of an ARGB8888 surface as 0xRRGGBB.
inline uint32_t rgbOf(SDL_Surface* s, int x, int y) {
    // A point off the surface gives this fixed value instead of reading outside the pixel memory.
    if (x < 0 || y < 0 || x >= s->w || y >= s->h) return 0xdeadbe;
    auto* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
    uint32_t p;
    // Copied rather than read through a cast pointer, which avoids alignment and aliasing trouble.
    // The mask below then drops the alpha in the top byte.
    std::memcpy(&p, row + x * 4, 4);
    return p & 0xffffff;
}

class RenderFixture : public ::testing::Test {
  protected:
    static constexpr int kWidth = 200, kHeight = 400;  // 25 pixels per world unit

    void SetUp() override {
        // Must agree with the size of the device made below, as both describe the same picture.
        Input::setScreenSize({kWidth, kHeight});
        cameraObject = world.create("Main Camera");
        cameraObject->setTag("MainCamera");
        camera = cameraObject->addComponent<Camera>();
        camera->backgroundColor = Color::black();
        device = SdlRenderDevice::offscreen(kWidth, kHeight);
        // A fatal failure in SetUp keeps the test body from running, so tests may use `device`
        // without checking it.
        ASSERT_TRUE(device);
    }
    void TearDown() override { Input::setScreenSize({540, 960}); }

    // Position and size are in world units: a size of {3, 3} covers 75 x 75 pixels. The renderer
    // is returned so that a test can go on to flip or turn the sprite.
    SpriteRenderer* spriteAt(Sprite s, Vec2 at, int order = 0, Color tint = Color::white(),
                             Vec2 size = {1, 1}) {
        GameObject* o = world.create(s.name());
        o->transform().setPosition(at);
        auto* sr = o->addComponent<SpriteRenderer>(s);
        sr->sortingOrder = order;
        sr->color = tint;
        sr->size = size;
        return sr;
    }
    void tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.tick(1.0f / 60);
    }
    void draw() {
        world.system<RenderSystem>().render(*device);
        // SDL queues its drawing commands; without the flush the surface read by rgbAtPixel could
        // still lack them.
        SDL_RenderFlush(device->renderer());
    }
    uint32_t rgbAtPixel(int x, int y) const { return rgbOf(device->surface(), x, y); }
    uint32_t rgbAt(Vec2 worldPoint) const {
        // With the camera at the origin, world point {0, 3.4} falls on pixel (100, 115), since y
        // points up in the world and down in the picture.
        Vec2 p = camera->view({kWidth, kHeight}).worldToPixel(worldPoint);
        return rgbAtPixel(static_cast<int>(p.x), static_cast<int>(p.y));
    }

    World world;
    GameObject* cameraObject = nullptr;
    Camera* camera = nullptr;
    std::unique_ptr<SdlRenderDevice> device;
};

}  // namespace eng::test

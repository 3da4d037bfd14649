// The level map: one picture of a laid level's whole road.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "game/content/roads/LevelMap.h"

namespace {

TEST(LevelMap, WritesThePictureOfTheWholeRoad) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                       ("curbside-map-" + std::to_string(::getpid()) + ".png");
    ASSERT_EQ(roadcontent::writeLevelMap(12, file.string()), 0);
    SDL_Surface* png = IMG_Load(file.string().c_str());
    ASSERT_NE(png, nullptr) << IMG_GetError();
    // Level 12 runs a long way up: the picture is taller than wide and far bigger than a screen.
    EXPECT_GT(png->h, png->w);
    EXPECT_GT(png->h, 2000);
    SDL_FreeSurface(png);
    std::filesystem::remove(file);

    EXPECT_NE(roadcontent::writeLevelMap(0, file.string()), 0);
}

}  // namespace

// The version label shows the build's version as soon as it is made, in copies too.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "game/util/AppVersion.h"

namespace {

TEST(AppVersion, ShowsTheBuildVersionAtCreation) {
    eng::World world;
    EXPECT_EQ(AppVersion::Version(), CURBSIDE_VERSION);
    EXPECT_FALSE(AppVersion::Version().empty());

    eng::GameObject* panel = world.create("Version");
    panel->makeTemplate();
    auto* label = world.create("Text", panel)->addComponent<eng::ui::Label>();
    label->setText("(none)");
    panel->addComponent<AppVersion>()->txtVersion = label;

    eng::GameObject* shown = world.instantiate(*panel);
    auto* copyLabel = shown->findChild("Text")->getComponent<eng::ui::Label>();
    ASSERT_NE(copyLabel, nullptr);
    EXPECT_EQ(copyLabel->text, CURBSIDE_VERSION);
    EXPECT_EQ(label->text, "(none)");  // the template's own label is left alone

    // No text element wired: nothing to show, nothing breaks.
    world.create("Bare")->addComponent<AppVersion>();
}

}  // namespace

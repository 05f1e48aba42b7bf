#include "Veltor.Game/Simulation/SpeedSection.h"

#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"

#include "WorldFixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltor {
namespace SpeedSectionTests {

std::unique_ptr<SpeedSection> Parse(std::string_view text) {
    std::vector<TextEntry> entries = ParseTextString(text, "speeds", true);
    return SpeedSection::FromNode(entries.at(0).Node());
}

constexpr std::string_view Speeds = "SpeedSection:\n"
                                    "\tDefaultSpeed: normal\n"
                                    "\tSpeeds:\n"
                                    "\t\tslow:\n"
                                    "\t\t\tName: speed-slow\n"
                                    "\t\t\tTimestep: 80\n"
                                    "\t\tnormal:\n"
                                    "\t\t\tTimestep: 40\n";

TEST(SpeedSectionTest, ReadsTheSpeedsInOrderAndRefusesBadOnes) {
    auto section = Parse(Speeds);
    EXPECT_EQ(section->DefaultSpeed, "normal");
    ASSERT_EQ(section->Speeds.Count(), 2u);
    EXPECT_EQ(section->Speeds.At(0).second.Name, "slow");
    EXPECT_EQ(section->Get("slow").Timestep, 80);
    EXPECT_EQ(section->Get("slow").DisplayKey, "speed-slow");
    EXPECT_EQ(section->Get("normal").DisplayKey, "normal") << "the name without a key of its own";
    EXPECT_THROW(section->Get("fast"), KeyNotFoundError);

    for (std::string_view bad :
         {"S:\n\tDefaultSpeed: x\n\tSpeeds:\n\t\tx:\n\t\t\tTimestep: 0\n",
          "S:\n\tDefaultSpeed: x\n\tSpeeds:\n\t\tx:\n\t\t\tTimestep: soon\n",
          "S:\n\tDefaultSpeed: x\n\tSpeeds:\n\t\tx:\n", "S:\n\tDefaultSpeed: y\n\tSpeeds:\n\t\tx:\n\t\t\tTimestep: 5\n",
          "S:\n\tDefaultSpeed: x\n\tSpeeds:\n\t\tx:\n\t\t\tTimestep: 5\n\t\tx:\n\t\t\tTimestep: 6\n"})
        EXPECT_THROW(Parse(bad), ContentError) << bad;
}

TEST(SpeedSectionTest, TheWorldTakesTheSessionsSpeedOrTheDefault) {
    auto section = Parse(Speeds);
    Testing::RecordingManager manager;
    Testing::DescriptorTable rules;
    rules.Add("world", {});
    Testing::DescriptorMapContent content(rules.Lookup());
    SimulationWorld world(Testing::LoadTestMap(content, 8, 8, "0,0,8,8"), &manager, WorldKind::Match);
    world.UseSpeed(*section);
    EXPECT_EQ(world.Speed().Name, "normal");
    EXPECT_EQ(world.Timestep(), 40);
    EXPECT_EQ(world.ReplayTimestep(), 40);

    manager.Speed = "slow";
    world.UseSpeed(*section);
    EXPECT_EQ(world.Timestep(), 80);
    manager.Speed = "warp";
    EXPECT_THROW(world.UseSpeed(*section), KeyNotFoundError);

    world.EndGameAndStopReplay();
    EXPECT_EQ(world.ReplayTimestep(), 0);
    EXPECT_EQ(world.Timestep(), 80);
}

} // namespace SpeedSectionTests
} // namespace Veltor

// A box over the player's vehicles and buildings selects the vehicles
// alone, and the control group made from it holds them alone; a click on a
// building alone still selects it.

#include "MatchDriving.h"
#include "UiDriver/UiDriver.h"
#include "UnitDriving.h"
#include "WindowChecks.h"

#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/World/SelectionSet.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace Veltor::Testing {
namespace SelectionPriorityUiTests {

using namespace MatchDriving;
using namespace UnitDriving;
using WindowChecks::ForThisTest;

// The rules names of the selected entities.
std::vector<std::string> SelectedKinds(UiDriver& ui) {
    std::vector<std::string> kinds;
    ui.OnGameThread([&kinds] {
        SimulationWorld* world = RunningWorld();
        if (world == nullptr) return;
        for (const SimEntity* entity : Common::SelectionSet::OfWorld(*world).Selected())
            kinds.emplace_back(entity->DescriptorName());
    });
    return kinds;
}

bool AnyBuilding(const std::vector<std::string>& kinds) {
    for (const std::string& kind : kinds)
        if (kind.ends_with("-hq")) return true;
    return false;
}

TEST(SelectionPriorityUiTest, ABoxOverUnitsAndABuildingSelectsTheUnitsAndTheirGroupKeepsThemAlone) {
    UiDriver ui(ForThisTest());
    StartSkirmish(ui, "Passive computer");
    if (HasFatalFailure()) return;
    std::vector<OwnUnit> everything = OwnUnits(ui);
    std::optional<OwnUnit> hq;
    for (const OwnUnit& unit : everything)
        if (unit.Kind.ends_with("-hq")) hq = unit;
    ASSERT_TRUE(hq.has_value());
    LookAt(ui, hq->Cell);
    // The hauler may drive off to its field: the box is taken at once.
    everything = OwnUnits(ui);
    ASSERT_TRUE(BoxSelect(ui, everything));
    const std::vector<std::string> boxed = SelectedKinds(ui);
    ASSERT_FALSE(boxed.empty()) << "the box selects the vehicles";
    EXPECT_FALSE(AnyBuilding(boxed)) << "not the headquarters: " << SelectionText(ui);

    // The group made of it holds the vehicles alone.
    ui.Key(SDLK_1, KMOD_LCTRL);
    ui.Frames(2);
    ASSERT_TRUE(ClickSelect(ui, "-hq").has_value()) << "a click on the headquarters alone selects it";
    ui.Key(SDLK_1);
    ui.Frames(3);
    const std::vector<std::string> grouped = SelectedKinds(ui);
    EXPECT_EQ(grouped.size(), boxed.size()) << SelectionText(ui);
    EXPECT_FALSE(AnyBuilding(grouped)) << SelectionText(ui);
}

} // namespace SelectionPriorityUiTests
} // namespace Veltor::Testing

// The sample's match ends when a side is beaten: with its buildings and
// armed vehicles gone a side has lost, whatever haulers it still has; one
// armed vehicle left keeps it in the match.

#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Participants/IndexedEntryList.h"
#include "Veltor.Mods.Common/Tooling/HeadlessMatchContent.h"
#include "Veltor.Mods.Common/Tooling/HeadlessMatchRunner.h"
#include "Veltor.Mods.Common/Tooling/HeadlessMatchSettings.h"
#include "Veltor.Mods.Common/World/Selectable.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace SampleVictoryTests {

struct Case {
    // It becomes part of the test's name through the lambda at the end, so it must be unique and
    // made of letters and digits only.
    const char* Name;
    // What the beaten side keeps of what it starts with (its kinds' name
    // endings); everything else of it is destroyed.
    std::vector<std::string> Kept;
    // Expected for the beaten side. The other side's result follows from it: Won when this is
    // Lost, otherwise Undecided.
    int32_t Outcome;
};

class SampleVictory : public ::testing::TestWithParam<Case> {
protected:
    // The package is opened once for the suite; each case builds its own runner on the shared
    // content.
    static void SetUpTestSuite() {
        content_ =
            std::make_shared<HeadlessMatchContent>(std::filesystem::path(VELTOR_SOURCE_DIR) / "content" / "sample");
    }
    static void TearDownTestSuite() { content_.reset(); }
    static std::shared_ptr<HeadlessMatchContent> content_;
};

std::shared_ptr<HeadlessMatchContent> SampleVictory::content_;

TEST_P(SampleVictory, ABeatenSideIsDefeatedOnlyWhenNoBuildingOrArmedVehicleIsLeft) {
    const Case& c = GetParam();
    HeadlessMatchSettings s;
    s.ContentFolder = content_->Folder();
    s.Map = "Duel";
    s.GameSeed = 3;
    s.TickLimit = 120;
    s.Bots = {{"", "crimson", "passive"}, {"", "azure", "passive"}};
    HeadlessMatchRunner runner(s, content_);
    // Both are overwritten at each observed tick, so the values checked are those of the last one.
    int32_t beatenOutcome = -1;
    int32_t winnerOutcome = -1;
    std::vector<std::string> left;
    // A failed ASSERT in here leaves only this call of the observer; the match runs on and the
    // checks after Run still happen.
    runner.SetTickObserver([&](SimulationWorld& world, int32_t tick) {
        ParticipantObject* beaten = nullptr;
        ParticipantObject* other = nullptr;
        for (ParticipantObject* p : world.Participants())
            if (p->Playable()) (p->FactionName() == "crimson" ? beaten : other) = p;
        ASSERT_NE(beaten, nullptr);
        ASSERT_NE(other, nullptr);
        if (tick == 5) {
            // Entities are gathered first and destroyed after the loop, so that the component list
            // is not changed while it is being walked.
            std::vector<SimEntity*> doomed;
            for (EntityComponentPair<Selectable> pair : world.Components().All<Selectable>()) {
                SimEntity* entity = pair.Entity;
                if (entity->Owner() != beaten || !entity->InWorld()) continue;
                bool keep = false;
                // One matching ending is enough: with "-hauler" and "-scout" kept, "crimson-scout"
                // fails the first, fits the second and stays.
                for (const std::string& kind : c.Kept) keep = keep || entity->DescriptorName().ends_with(kind);
                if (keep)
                    left.push_back(entity->DescriptorName());
                else
                    doomed.push_back(entity);
            }
            for (SimEntity* entity : doomed) entity->Destroy();
        }
        beatenOutcome = beaten->Outcome();
        winnerOutcome = other->Outcome();
    });
    runner.Run();
    // If no name had a kept ending, the whole side would be destroyed and the hauler case would
    // pass without a hauler in it.
    ASSERT_FALSE(left.empty()) << "the side keeps something";
    EXPECT_EQ(beatenOutcome, c.Outcome);
    EXPECT_EQ(winnerOutcome, c.Outcome == IndexedEntryList::Lost ? IndexedEntryList::Won : IndexedEntryList::Undecided);
}

INSTANTIATE_TEST_SUITE_P(Cases, SampleVictory,
                         ::testing::Values(Case{"OnlyAHauler", {"-hauler"}, IndexedEntryList::Lost},
                                           Case{
                                               "AHaulerAndAScout", {"-hauler", "-scout"}, IndexedEntryList::Undecided}),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.Name); });

} // namespace SampleVictoryTests
} // namespace Veltor::Common

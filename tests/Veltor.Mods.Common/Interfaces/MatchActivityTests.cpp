/*
 * Checks that notes about what entities do reach the listener registered for the entity's own
 * world. A note finds its listener through the acting entity, so the tests need just a world, a
 * unit in it and a listener that writes down what it hears. A world holds one listener at a time,
 * and registering null removes it.
 */
#include "Veltor.Mods.Common/Interfaces/MatchActivity.h"

#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Common {
namespace MatchActivityTests {

// Turns each note into text with the kind and the entity's ID, so one comparison checks the order,
// the kind and the actor.
class Heard final : public MatchActivityListener {
public:
    void OnActivity(const SimEntity& actor, std::string_view kind) override {
        notes.push_back(std::string(kind) + " by " + std::to_string(actor.ID()));
    }
    std::vector<std::string> notes;
};

// The world is declared before the unit because the unit's initializer uses it. By builds the text
// that Heard would record for this unit.
struct Place {
    std::unique_ptr<SimulationWorld> world = std::make_unique<SimulationWorld>();
    std::shared_ptr<SimEntity> unit = world->CreateEntityInWorld("unit", std::vector<std::unique_ptr<Object>>{});
    std::string By(std::string_view kind) const { return std::string(kind) + " by " + std::to_string(unit->ID()); }
};

TEST(MatchActivity, AListenerHearsItsWorldsNotesUntilItStops) {
    Place here;
    Heard heard;
    // Nobody listens yet: the note goes nowhere.
    MatchActivity::Note(*here.unit, MatchActivity::Unload);
    MatchActivity::Listen(*here.world, &heard);
    MatchActivity::Note(*here.unit, MatchActivity::Launch);
    MatchActivity::Note(*here.unit, MatchActivity::PortFire);
    EXPECT_EQ(heard.notes, (std::vector<std::string>{here.By("launch"), here.By("port fire")}));

    MatchActivity::Listen(*here.world, nullptr);
    MatchActivity::Note(*here.unit, MatchActivity::Tether);
    // The count stays at the two notes heard while listening: those before and after it are
    // dropped, not stored for later.
    EXPECT_EQ(heard.notes.size(), 2u);
}

TEST(MatchActivity, EachWorldHasItsOwnListenerAndANewOneReplacesTheOld) {
    Place here;
    Place there;
    Heard ours;
    Heard theirs;
    MatchActivity::Listen(*here.world, &ours);
    // The only listener belongs to the other world, so this note must not reach it.
    MatchActivity::Note(*there.unit, MatchActivity::Deploy);
    EXPECT_TRUE(ours.notes.empty());

    MatchActivity::Listen(*there.world, &theirs);
    MatchActivity::Note(*there.unit, MatchActivity::Disguise);
    MatchActivity::Note(*here.unit, MatchActivity::Landing);
    EXPECT_EQ(ours.notes, std::vector<std::string>{here.By("landing")});
    EXPECT_EQ(theirs.notes, std::vector<std::string>{there.By("disguise")});

    // One listener a world: the second takes the first's place.
    Heard later;
    MatchActivity::Listen(*here.world, &later);
    MatchActivity::Note(*here.unit, MatchActivity::Contamination);
    EXPECT_EQ(ours.notes.size(), 1u);
    EXPECT_EQ(later.notes, std::vector<std::string>{here.By("contamination")});
    // Stopping one world's listener leaves the other's.
    MatchActivity::Listen(*here.world, nullptr);
    MatchActivity::Note(*there.unit, MatchActivity::Beam);
    EXPECT_EQ(theirs.notes, (std::vector<std::string>{there.By("disguise"), there.By("beam")}));
    // Both listeners are deregistered before they go out of scope, as they are destroyed ahead of
    // the worlds.
    MatchActivity::Listen(*there.world, nullptr);
}

} // namespace MatchActivityTests
} // namespace Veltor::Common

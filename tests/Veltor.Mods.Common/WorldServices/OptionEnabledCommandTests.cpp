/*
 * Covers the parts behind a command that a match option switches on: the option offered for a map,
 * its value in a running match, the task that applies the command, and the participant picked for
 * initialisation. The last test covers a separate piece, the component that files flag toggles
 * under a key made of names. Each test builds its own world where it needs one, so no state passes
 * between them.
 */
#include "Veltor.Mods.Common/WorldServices/OptionEnabledCommandConfig.h"
#include "Veltor.Mods.Common/WorldServices/OptionEnabledCommandPieces.h"

#include "Veltor.Game/Map/MapEntry.h"
#include "Veltor.Game/Map/PlayerReference.h"
#include "Veltor.Game/Session/SessionInfo.h"
#include "Veltor.Game/Session/SwitchOptionDescriptor.h"
#include "Veltor.Game/Simulation/WorldCommandManager.h"
#include "Veltor.Mods.Common/Flags/FlagToggle.h"

#include "../Helpers/RulesWorld.h"

#include "../Match/MatchWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Veltor::Common {
namespace OptionEnabledCommandTests {

using Testing::RulesWorld;

// Adds nothing, so the values checked are the defaults of the base class.
class SwitchConfig final : public OptionEnabledCommandConfig {};

class Applied final : public Object, public OptionEnabledCommand {
public:
    void Apply(SimEntity&) override { ++count; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<Applied>("OptionCommandTestApplied").Interface<OptionEnabledCommand>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    int count = 0;
};

TEST(OptionEnabledCommandTest, TheDefaultSwitchIsVisibleOffUnlockedAndFirst) {
    SwitchConfig config;
    const MapEntry preview(nullptr, "uid", 0, nullptr);
    auto records = config.Options(preview).ToVector();
    // ASSERT, because the next line reads the first element.
    ASSERT_EQ(records.size(), 1u);
    const auto* option = dynamic_cast<const SwitchOptionDescriptor*>(records[0].get());
    ASSERT_NE(option, nullptr);
    EXPECT_EQ(option->Id(), OptionEnabledCommandConfig::OptionId);
    EXPECT_TRUE(option->Visible());
    EXPECT_FALSE(option->DefaultValue());
    EXPECT_FALSE(option->Locked());
    EXPECT_EQ(option->DisplayOrder(), 0);
}

TEST(OptionEnabledCommandTest, TheSwitchOfTheMatchTurnsTheApplyTaskOn) {
    // Declared before the world, which holds its address, so it is destroyed after it.
    Testing::SessionManager sessions;
    RulesWorld w;
    w.commands = &sessions;
    w.Start();
    SwitchConfig config;
    // With no entry for the option in the session, the switch counts as off. The same config later
    // sees the added entry, so the value is read on each call and not cached.
    EXPECT_FALSE(config.SwitchValue(w.World()));
    LobbyOptionState on;
    on.Value = "True";
    sessions.session.GlobalSettings.Options.Add(std::string(OptionEnabledCommandConfig::OptionId), on);
    EXPECT_TRUE(config.SwitchValue(w.World()));

    std::vector<std::unique_ptr<Object>> parts;
    parts.push_back(std::make_unique<Applied>());
    SimEntity* unit = w.Unit(w.viewer, Int3Position(2048, 2048, 0), std::move(parts));
    Applied& applied = unit->Get<Applied>();
    // Both flags must be true. Each refusal returns false and queues nothing, which is why the
    // count ends at 1 after three calls.
    EXPECT_FALSE(QueueApplyTask(applied, *unit, true, false)) << "the user's settings forbid it";
    EXPECT_FALSE(QueueApplyTask(applied, *unit, false, true));
    EXPECT_TRUE(QueueApplyTask(applied, *unit, true, true));
    // Queueing alone does not apply the command; that happens when the world ticks.
    EXPECT_EQ(applied.count, 0);
    w.World().Tick();
    EXPECT_EQ(applied.count, 1);
    EXPECT_TRUE(IsListedParticipant(*w.viewer));
}

TEST(OptionEnabledCommandTest, TheInitProviderAnswersForTheFirstLinkedParticipant) {
    RulesWorld w;
    w.Start();
    EXPECT_EQ(LinkedInitParticipant(w.World()), nullptr) << "no participant of the test world is linked";
    // A second world of the same content, with a plain and two linked participants.
    SimulationWorld world(::Veltor::Testing::LoadTestMap(*w.content, 8, 8, "1,1,6,6", {}), nullptr, WorldKind::Match);
    std::vector<std::unique_ptr<ParticipantObject>> all;
    for (int i = 0; i < 3; ++i) {
        ParticipantSetup setup;
        setup.InternalName = "Linked" + std::to_string(i);
        // Each participant gets a bit of its own: 1, 2 and 4.
        setup.OwnMask = uint64_t(1) << i;
        all.push_back(std::make_unique<ParticipantObject>(
            world, setup, i == 0 ? nullptr : std::make_shared<const PlayerReference>()));
    }
    // Taken before the vector is moved away; the participant itself stays at the same address.
    // Index 0 has no player reference and is passed over, and index 1 comes ahead of index 2,
    // which is linked too.
    ParticipantObject* first = all[1].get();
    world.SetParticipants(std::move(all), nullptr);
    EXPECT_EQ(LinkedInitParticipant(world), first);
}

TEST(FlagPerKeyTest, TheKeyOrdersItsNamesAndRevokeTakesOnlyTheSamePair) {
    EXPECT_EQ(FlagPerKeyComponent::KeyFor({"power", "radar"}), FlagPerKeyComponent::KeyFor({"radar", "power"}));
    // Plain joining would give "abc" for both lists, so the key has to keep the names apart.
    EXPECT_NE(FlagPerKeyComponent::KeyFor({"ab", "c"}), FlagPerKeyComponent::KeyFor({"a", "bc"}));
    EXPECT_NE(FlagPerKeyComponent::KeyFor({"power"}), FlagPerKeyComponent::KeyFor({"power", "radar"}));

    RulesWorld w;
    w.Start();
    FlagToggleConfig config;
    std::vector<std::unique_ptr<Object>> parts;
    // Two toggles from the same config differ only in identity, which is what Revoke has to go by.
    parts.push_back(std::make_unique<FlagToggle>(config));
    parts.push_back(std::make_unique<FlagToggle>(config));
    SimEntity* unit = w.Unit(w.viewer, Int3Position(2048, 2048, 0), std::move(parts));
    std::vector<FlagToggle*> toggles;
    for (FlagToggle& t : unit->All<FlagToggle>()) toggles.push_back(&t);
    FlagPerKeyComponent perKey;
    const std::vector<std::string> names{"radar", "power"};
    perKey.Grant(*unit, *toggles[0], names);
    // The same toggle under the same names in another order lands under the same key and is filed
    // a second time, not merged.
    perKey.Grant(*unit, *toggles[0], {"power", "radar"});
    const std::string key = FlagPerKeyComponent::KeyFor(names);
    ASSERT_EQ(perKey.TogglesByKey().Get(key).size(), 2u);
    // This toggle was never granted, so revoking it removes nothing.
    perKey.Revoke(*unit, *toggles[1], names);
    EXPECT_EQ(perKey.TogglesByKey().Get(key).size(), 2u) << "another toggle of the same entity stays filed";
    // One call removes both entries, and the key goes with the last of them. Grants are therefore
    // not counted: two grants do not need two revokes.
    perKey.Revoke(*unit, *toggles[0], names);
    EXPECT_FALSE(perKey.TogglesByKey().Contains(key)) << "both grants of the pair go";
}

} // namespace OptionEnabledCommandTests
} // namespace Veltor::Common

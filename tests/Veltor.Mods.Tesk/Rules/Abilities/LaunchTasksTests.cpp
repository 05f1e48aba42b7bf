/*
 * Carries out two launch abilities in a small simulated world and reads back what they leave
 * there: notices heard, effects, marker entities and weapon hits. A run settles the config, calls
 * Start, carries the ability out and then ticks, because the weapon hits on a later tick than the
 * one that creates the effect. The last test runs no ability and calls the config's rule-load hook
 * directly to see unknown names refused.
 */
#include "Veltor.Mods.Tesk/Rules/Abilities/EffectLauncher.h"
#include "Veltor.Mods.Tesk/Rules/Abilities/EffectLauncherConfig.h"
#include "Veltor.Mods.Tesk/Effects/LaunchEffect.h"
#include "Veltor.Mods.Tesk/Rules/Abilities/LauncherEffect.h"
#include "Veltor.Mods.Tesk/Rules/Abilities/TargetMarkerLauncher.h"
#include "Veltor.Mods.Tesk/Rules/Abilities/TargetMarkerLauncherConfig.h"
#include "Veltor.Mods.Tesk/Rules/TickDelayAction.h"

#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Movement/Actions/DisposeEntityAction.h"

#include "DeliveryWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Veltor::Tesk {
namespace LaunchTasksTests {

using Testing::CellMiddle;
using Testing::DeliveryWorld;

struct MarkerLaunch : DeliveryWorld<TargetMarkerLauncherConfig> {
    explicit MarkerLaunch(bool shown = false) : DeliveryWorld<TargetMarkerLauncherConfig>(shown) {
        config->MarkerEntity = "beacon";
        config->MarkerDuration = 6;
        config->LaunchImage = "smoke";
        config->LaunchSequence = "a";
        config->LaunchWeaponName = "blast";
        config->LaunchEffectValue = 9;
    }
    // The ability carried out at the target, then one tick.
    void CarryOutAt(const CommandTarget& target) {
        // Takes a whole CommandTarget, so positions off the map and empty targets can be passed as
        // well as cells. The ability is called directly, with no command delivery in between that
        // could drop such a target first.
        auto& ability = caster->Get<Common::ChargedAbility>();
        ability.CarryOut(*caster,
                         CommandRecord::CreateWithTarget(
                             config->CommandName, w.viewer->ParticipantEntity()->shared_from_this(), target, false),
                         *manager);
        World().Tick();
    }
};

TEST(TargetMarkerLauncherTest, LaunchesFromItsEntityAtTheTargetAndLeavesAMarker) {
    MarkerLaunch l;
    l.Start();
    // Read before the ability is carried out so that the hit can be dated: CarryOutAt ticks once
    // and the explicit tick below makes two, hence frame + 2.
    const int32_t frame = l.World().FrameNumber();
    l.CarryOutAt(CommandTarget::Cell(*l.World().Map(), PackedCell(5, 3), 0));

    EXPECT_EQ(l.Notices().Heard, std::vector<std::string>{"Multi0 hears own use"});
    const std::vector<LaunchEffect*> launches = l.Effects<LaunchEffect>();
    ASSERT_EQ(launches.size(), 1u);
    // The effect sits at the caster's cell (2, 2) while its target is (5, 3). The two differ, so
    // swapping source and target would show here.
    EXPECT_EQ(launches[0]->Position(), CellMiddle(2, 2));
    EXPECT_EQ(launches[0]->Target().Cell(), PackedCell(5, 3));
    EXPECT_EQ(launches[0]->Owner(), l.w.viewer);
    EXPECT_EQ(launches[0]->Value(), 9);

    const std::vector<SimEntity*> markers = l.InWorld("beacon");
    ASSERT_EQ(markers.size(), 1u);
    EXPECT_EQ(markers[0]->Location(), PackedCell(5, 3));
    auto wait = std::dynamic_pointer_cast<TickDelayAction>(markers[0]->CurrentAction());
    ASSERT_NE(wait, nullptr);
    // All six ticks of MarkerDuration are still left after the launch tick. The disposal chained
    // behind the wait is what removes the marker in the end.
    EXPECT_EQ(wait->Remaining(), 6);
    EXPECT_NE(std::dynamic_pointer_cast<Common::DisposeEntityAction>(wait->NextAction()), nullptr);

    // Without sprites the weapon strikes the target on the effect's first tick.
    l.World().Tick();
    ASSERT_EQ(l.impacts->Hits.size(), 1u);
    EXPECT_EQ(l.impacts->Hits[0].Target.Cell(), PackedCell(5, 3));
    EXPECT_EQ(l.impacts->Hits[0].Frame, frame + 2);
    EXPECT_TRUE(l.Effects<LaunchEffect>().empty());
}

TEST(TargetMarkerLauncherTest, APeersTargetOffTheMapDoesNothing) {
    // Two positions outside the playable cells, one just beside them and one far away with a
    // negative coordinate, and a default-constructed target.
    const CommandTarget targets[] = {
        CommandTarget::Position(CellMiddle(0, 3)),
        CommandTarget::Position(CellMiddle(300, -20)),
        CommandTarget(),
    };
    for (const CommandTarget& target : targets) {
        MarkerLaunch l;
        l.Start();
        l.CarryOutAt(target);
        // A launch would hit on the second tick, so without this extra tick the empty hit list
        // would prove nothing.
        l.World().Tick();
        EXPECT_TRUE(l.Notices().Heard.empty());
        EXPECT_TRUE(l.Effects<LaunchEffect>().empty());
        EXPECT_TRUE(l.InWorld("beacon").empty());
        EXPECT_TRUE(l.impacts->Hits.empty());
    }
}

TEST(EffectLauncherTest, PlaysItsEffectOnItsEntityAndStrikesThereWhenTheSequenceEnds) {
    // Run without and with sprites, because the sequence's length decides when the weapon strikes.
    for (const bool shown : {false, true}) {
        DeliveryWorld<EffectLauncherConfig> l(shown);
        l.config->EffectImage = "smoke";
        l.config->EffectSequence = "a";
        l.config->EffectWeaponName = "blast";
        l.Start();
        EXPECT_EQ(l.caster->Get<EffectLauncher>().Aiming(), Common::AimingStyle::Immediate);
        const int32_t frame = l.World().FrameNumber();
        l.CarryOutAt(PackedCell(4, 4));
        EXPECT_EQ(l.Notices().Heard, std::vector<std::string>{"Multi0 hears own use"}) << shown;
        const std::vector<LauncherEffect*> effects = l.Effects<LauncherEffect>();
        ASSERT_EQ(effects.size(), 1u) << shown;
        EXPECT_EQ(effects[0]->Position(), CellMiddle(2, 2)) << shown;
        EXPECT_EQ(effects[0]->Animation() != nullptr, shown);
        // Enough ticks for the slower case, whose hit comes at frame + 4. The exact frame is
        // checked below, so the spare ticks cannot hide a late or early hit.
        for (int i = 0; i < 4; ++i) l.World().Tick();
        ASSERT_EQ(l.impacts->Hits.size(), 1u) << shown;
        // The hit is at the caster's cell (2, 2) although the ability was carried out at (4, 4):
        // this launcher ignores the chosen cell.
        EXPECT_EQ(l.impacts->Hits[0].Target.CenterPosition(), CellMiddle(2, 2)) << shown;
        EXPECT_EQ(l.impacts->Hits[0].Firer, l.caster.get()) << shown;
        EXPECT_EQ(l.impacts->Hits[0].Frame, frame + (shown ? 4 : 2)) << shown;
        EXPECT_TRUE(l.Effects<LauncherEffect>().empty()) << shown;
    }
}

TEST(LaunchRulesTest, NamesTheRulesLackAreRefusedNamingTheSetting) {
    // A plain try block is used because the message is checked too: it has to name the setting at
    // fault. ADD_FAILURE covers the case where nothing is thrown.
    try {
        MarkerLaunch l;
        l.config->MarkerEntity = "flare";
        l.config->RuleSetLoaded(l.Rules(), RuleSetHookOwner{"caster"});
        ADD_FAILURE() << "an unknown marker was accepted";
    } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("MarkerEntity"), std::string::npos) << e.what();
    }
    {
        // The constructor's other names are accepted by the rules, so only the changed weapon name
        // can cause the refusal.
        MarkerLaunch l;
        l.config->LaunchWeaponName = "dud";
        EXPECT_THROW(l.config->RuleSetLoaded(l.Rules(), RuleSetHookOwner{"caster"}), ContentError);
    }
    {
        DeliveryWorld<EffectLauncherConfig> l;
        l.config->EffectWeaponName = "dud";
        EXPECT_THROW(l.config->RuleSetLoaded(l.Rules(), RuleSetHookOwner{"caster"}), ContentError);
    }
}

} // namespace LaunchTasksTests
} // namespace Veltor::Tesk

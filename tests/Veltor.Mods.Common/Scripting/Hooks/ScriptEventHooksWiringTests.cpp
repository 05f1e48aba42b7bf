// The rules events behind the hook kinds that have no fixed notification
// of their own: a script registers each through the Trigger table and sees
// it once when the rules raise that event. The time limit runs out in the
// world itself; the other events are raised the way their components raise
// them, to every listener of the entity.

#include "Veltor.Mods.Common/Scripting/Hooks/ScriptEventHooks.h"

#include "Veltor.Game/Scripting/LuaRuntime.h"
#include "Veltor.Game/Scripting/ScriptContext.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"
#include "Veltor.Mods.Common/Capture/CaptureListener.h"
#include "Veltor.Mods.Common/Flags/EntityPairNotices.h"
#include "Veltor.Mods.Common/Interfaces/CaptureInterfaces.h"
#include "Veltor.Mods.Common/Interfaces/PassengerInterfaces.h"
#include "Veltor.Mods.Common/Interfaces/SaleListener.h"
#include "Veltor.Mods.Common/Match/MatchDeadlineConfig.h"
#include "Veltor.Mods.Common/Participants/DiscoveryObserver.h"
#include "Veltor.Mods.Common/Scripting/Globals/ScriptDateTimeGlobals.h"
#include "Veltor.Mods.Common/Scripting/Globals/ScriptHookGlobals.h"
#include "Veltor.Mods.Common/Scripting/Hooks/ScriptEventHooksConfig.h"

#include "../../Helpers/RulesWorld.h"
#include "../CallbackLogScript.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace ScriptEventHooksWiringTests {

// Here the hooks are reached through the listener interfaces they implement: an event is told to
// the listeners of an entity, the hooks component among them turns it into its kind, and the
// callback registered through the Trigger table writes to the log. Hooks sit in three places: on
// the units, on the participant's own entity and on the world.
class ScriptEventHooksWiringTest : public ::testing::Test {
protected:
    ScriptEventHooksWiringTest() {
        rules.mapSize = 16;
        rules.bounds = "1,1,14,14";
        rules.AddDescriptor("hooked", {std::make_shared<ScriptEventHooksConfig>()});
        rules.AddDescriptor("player", {std::make_shared<ScriptEventHooksConfig>()});
        // The world event's registration names no entity, so the world itself needs hooks to hold
        // its callbacks.
        rules.worldRuleConfigs.push_back(std::make_shared<ScriptEventHooksConfig>());
        // The time limit that a script sets below runs out in this rule, so it has to be among the
        // world's rules before Start.
        auto deadline = std::make_shared<MatchDeadlineConfig>();
        deadline->SkipWarnings = true; // no texts: this world has no translations
        deadline->SkipExpiryMessage = true;
        rules.worldRuleConfigs.push_back(deadline);
        rules.Start();
        rules.World().SetTimestep(40);
        // Must precede the registration of own, which reads this entity. Only the ally gets one
        // here, since the enemy merely appears as a value in the callbacks.
        rules.ally->BuildParticipantEntity();
        // The Trigger and DateTime tables used by the registrations come from these two types,
        // added before the context takes the registry.
        types.Add<ScriptHookGlobals>();
        types.Add<ScriptDateTimeGlobals>();
        ScriptContextOptions options;
        options.ReadFile = [](std::string_view) { return std::string(); };
        options.OpenLogChannel = [](std::string_view, std::string_view) {};
        options.WriteOutput = [](std::string_view) {};
        context = std::make_unique<ScriptContext>(rules.World(), nullptr, types, std::vector<std::string>{},
                                                  std::move(options));
        unit = rules.Described("hooked", rules.ally);
        other = rules.Described("hooked", rules.enemy);
        context->RegisterGlobal("unit", unit);
        context->RegisterGlobal("other", other);
        context->RegisterGlobal("owner", rules.ally);
        context->RegisterGlobal("enemy", rules.enemy);
        context->RegisterGlobal("own", rules.ally->ParticipantEntity());
        Run(R"(
            function name(v)
                if v == unit then return 'unit' elseif v == other then return 'other'
                elseif v == owner then return 'owner' elseif v == enemy then return 'enemy'
                elseif v == own then return 'own' end
                return tostring(v)
            end
        )");
        Run(std::string(Testing::CallbackLogScript));
    }
    ~ScriptEventHooksWiringTest() override { context->Dispose(); }

    std::vector<ScriptValue> Run(const std::string& code) { return context->Runtime()->Run(code, "test"); }
    // Reading also empties the log, so each call returns what was written since the last one.
    std::string Log() {
        std::string text = Run("return table.concat(log, ' ')").at(0).AsString();
        Run("log = {}");
        return text;
    }

    Testing::RulesWorld rules;
    TypeRegistry types;
    std::unique_ptr<ScriptContext> context;
    SimEntity* unit = nullptr;
    SimEntity* other = nullptr;
};

TEST_F(ScriptEventHooksWiringTest, EachKindFiresOnceWhenItsRulesEventHappens) {
    // Registration is Lua code, Event raises the rules event from C++, and Seen is the whole log
    // expected from it, which also proves that the callback ran once.
    struct Case {
        std::string Registration;
        std::function<void()> Event;
        std::string Seen;
    };
    ParticipantObject* owner = rules.ally;
    ParticipantObject* enemy = rules.enemy;
    // Capture and take-over both end in event A with the same four values; the tag set and the two
    // trailing numbers do not reach the script. The discovery rows likewise drop the boolean. The
    // lambdas refer to the local owner and enemy, so the cases must not outlive this function.
    const std::vector<Case> cases = {
        {"Trigger.OnEntityEventA(unit, recorder('captured'))",
         [&] {
             static const std::set<std::string> noTags;
             for (CaptureListener& l : unit->All<CaptureListener>()) l.OnCaptured(*unit, *other, owner, enemy, noTags);
         },
         "captured(unit,other,owner,enemy)"},
        {"Trigger.OnEntityEventA(unit, recorder('taken'))",
         [&] {
             for (TakeOverListener& l : unit->All<TakeOverListener>()) l.TakenOver(*unit, *other, owner, enemy, 0, 0);
         },
         "taken(unit,other,owner,enemy)"},
        {"Trigger.OnEntityEventB(unit, recorder('entered by'))",
         [&] {
             for (InteractionListener& l : unit->All<InteractionListener>()) l.OnInteraction(*unit, *other);
         },
         "entered by(unit,other)"},
        {"Trigger.OnEntityEventE(unit, recorder('discovered'))",
         [&] {
             for (DiscoveryObserver& o : unit->All<DiscoveryObserver>()) o.OnDiscovered(*unit, *enemy, true);
         },
         "discovered(unit,enemy)"},
        {"Trigger.OnOwnerEventE(owner, recorder('owner discovered'))",
         [&] {
             // The discovery is told to the discovered entity's owner's own
             // entity as well.
             for (DiscoveryObserver& o : owner->ParticipantEntity()->All<DiscoveryObserver>())
                 o.OnDiscovered(*unit, *enemy, false);
         },
         "owner discovered(owner,enemy,own)"},
        {"Trigger.OnPairEventA(unit, recorder('boarded'))",
         [&] {
             for (PassengerListener& l : unit->All<PassengerListener>()) l.OnPassengerEntered(*unit, *other);
         },
         "boarded(unit,other)"},
        {"Trigger.OnPairEventB(unit, recorder('left'))",
         [&] {
             for (PassengerListener& l : unit->All<PassengerListener>()) l.OnPassengerExited(*unit, *other);
         },
         "left(unit,other)"},
        {"Trigger.OnEntityEventF(unit, recorder('sold'))",
         [&] {
             for (SaleListener& l : unit->All<SaleListener>()) l.Sold(*unit);
         },
         "sold(unit)"},
        {"Trigger.OnWorldEventA(recorder('time up')) DateTime.TimeLimit = 3",
         [&] {
             // Six ticks carry the world past a limit of 3. The log must hold one entry, so the
             // ticks after the expiry must not fire the hook again.
             for (int i = 0; i < 6; ++i) rules.World().Tick();
         },
         "time up()"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Registration);
        Run(c.Registration);
        c.Event();
        EXPECT_EQ(Log(), c.Seen);
        // The first two rows use the same kind on the same unit: were the first callback still
        // there after the tick, the second row would log captured as well as taken. The world's
        // hooks are not cleared, which works because the world row comes last.
        Run("Trigger.ClearAllHooks(unit) Trigger.ClearAllHooks(own)");
        rules.World().Tick();
        // Called for its side effect, to drop anything logged during the tick.
        Log();
    }
}

} // namespace ScriptEventHooksWiringTests
} // namespace Veltor::Common

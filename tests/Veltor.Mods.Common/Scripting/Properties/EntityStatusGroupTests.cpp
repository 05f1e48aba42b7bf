/*
 * Checks the status and placement properties that scripts see on an entity: world membership,
 * idleness, owner, basic facts and the colour flash. The fixture starts a world, registers both
 * groups with the type registry, builds the script context and publishes units and participants as
 * Lua globals. Most tests then run short Lua snippets and compare what the script sees with the
 * entity's own state in C++. The flash test calls the group directly and looks for the effect in
 * the world's list.
 */
#include "Veltor.Mods.Common/Scripting/Properties/EntityStatusGroup.h"

#include "Veltor.Game/Scripting/LuaRuntime.h"
#include "Veltor.Game/Scripting/ScriptContext.h"
#include "Veltor.Game/Scripting/ScriptError.h"
#include "Veltor.Game/Simulation/Entities/EntityAction.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"
#include "Veltor.Mods.Common/Effects/FlashEntityEffect.h"
#include "Veltor.Mods.Common/Interfaces/OwnerOverride.h"
#include "Veltor.Mods.Common/Orders/WaitAction.h"
#include "Veltor.Mods.Common/Scripting/Properties/EntityPlacementGroup.h"

#include "../../Helpers/RulesWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace EntityStatusGroupTests {

// Shows the participant it is given while active.
class Disguise final : public Object, public OwnerOverride {
public:
    ParticipantObject* shown = nullptr;
    bool active = true;
    bool IsActive() const override { return active; }
    ParticipantObject* ApparentOwner() const override { return shown; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Disguise>("StatusTestDisguise").Interface<OwnerOverride>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// Two units of the viewer, one disguised, both groups bound.
class EntityStatusGroupTest : public ::testing::Test {
protected:
    EntityStatusGroupTest() {
        rules.Start();
        // The groups are registered before the context is built, because the context receives this
        // registry in its constructor.
        types.Add<EntityStatusGroup>();
        types.Add<EntityPlacementGroup>();
        ScriptContextOptions options;
        // Both callbacks discard what they get, so scripts run here without opening log channels
        // or printing.
        options.OpenLogChannel = [](std::string_view, std::string_view) {};
        options.WriteOutput = [](std::string_view) {};
        context = std::make_unique<ScriptContext>(rules.World(), nullptr, types, std::vector<std::string>{},
                                                  std::move(options));
        unit = rules.Unit(rules.viewer, Int3Position(3584, 2560, 0));
        std::vector<std::unique_ptr<Object>> parts;
        auto made = std::make_unique<Disguise>();
        // The raw pointer is taken before the move empties the unique_ptr. It lets a test change
        // the disguise later, but it does not own the object.
        disguise = made.get();
        parts.push_back(std::move(made));
        disguised = rules.Unit(rules.viewer, Int3Position(1024, 1024, 0), std::move(parts));
        context->RegisterGlobal("unit", unit);
        context->RegisterGlobal("disguised", disguised);
        context->RegisterGlobal("ally", rules.ally);
        context->RegisterGlobal("viewer", rules.viewer);
    }
    ~EntityStatusGroupTest() override { context->Dispose(); }

    std::vector<ScriptValue> Run(const std::string& code) { return context->Runtime()->Run(code, "test"); }
    // Reads only the first returned value; at() throws if the snippet returned none.
    bool Is(const std::string& code) { return Run("return " + code).at(0).AsBoolean(); }

    Testing::RulesWorld rules;
    TypeRegistry types;
    std::unique_ptr<ScriptContext> context;
    SimEntity* unit = nullptr;
    SimEntity* disguised = nullptr;
    Disguise* disguise = nullptr;
};

TEST_F(EntityStatusGroupTest, LeavingTheWorldWaitsForTheEndOfTheFrame) {
    EXPECT_TRUE(Is("unit.IsInWorld"));
    // An assignment is a statement in Lua and cannot stand in a return expression, so it is
    // wrapped in a function called at once. The read straight after it still gives true.
    EXPECT_TRUE(Is("(function() unit.IsInWorld = false return unit.IsInWorld end)()"));
    // The tick carries out the pending removal; the return to the world below is likewise checked
    // only after a tick.
    rules.World().Tick();
    EXPECT_FALSE(unit->InWorld());
    EXPECT_FALSE(Is("unit.IsInWorld"));
    Run("unit.IsInWorld = true");
    rules.World().Tick();
    EXPECT_TRUE(unit->InWorld());
}

TEST_F(EntityStatusGroupTest, IdleOnlyWhenEveryActionIsDone) {
    EXPECT_TRUE(Is("unit.IsIdle"));
    auto done = std::make_shared<WaitAction>(5);
    // Marked done by hand, so the unit holds an action yet counts as idle.
    done->SetState(EntityActionState::Done);
    unit->QueueAction(false, done);
    EXPECT_TRUE(Is("unit.IsIdle"));
    // This wait is not done, and one such action is enough to end the idle state.
    unit->QueueAction(true, std::make_shared<WaitAction>(5));
    EXPECT_FALSE(Is("unit.IsIdle"));
}

TEST_F(EntityStatusGroupTest, OwnersChangeOnlyForAnotherParticipant) {
    // The generation serves as a trace of an ownership change: assigning the current owner must
    // leave it alone, and assigning the ally must alter it.
    const int32_t generation = unit->Generation();
    Run("unit.Owner = viewer");
    EXPECT_EQ(unit->Generation(), generation);
    // pcall turns the error into false as its first result, so the test can go on and check that
    // the owner stayed the same.
    EXPECT_FALSE(Run("return pcall(function() unit.Owner = nil end)").at(0).AsBoolean());
    EXPECT_EQ(unit->Owner(), rules.viewer);
    Run("unit.Owner = ally");
    EXPECT_EQ(unit->Owner(), rules.ally);
    EXPECT_NE(unit->Generation(), generation);
    EXPECT_TRUE(Is("unit.Owner == ally and unit.ApparentOwner() == ally"));

    // The disguise affects only the apparent owner; the real one stays the viewer throughout, and
    // it shows again once the disguise is inactive.
    disguise->shown = rules.enemy;
    context->RegisterGlobal("enemy", rules.enemy);
    EXPECT_TRUE(Is("disguised.ApparentOwner() == enemy and disguised.Owner == viewer"));
    disguise->active = false;
    EXPECT_TRUE(Is("disguised.ApparentOwner() == viewer"));
}

TEST_F(EntityStatusGroupTest, FactsAndPlacementReadFromTheEntity) {
    EXPECT_EQ(Run("return unit.TypeName").at(0).AsString(), "unit");
    EXPECT_FALSE(Is("unit.IsDead"));
    // 3584 is 3 * 1024 + 512 and 2560 is 2 * 1024 + 512, so with cells 1024 wide the unit stands
    // in the middle of cell (3, 2).
    context->RegisterGlobal("cell", PackedCell(3, 2));
    context->RegisterGlobal("centre", Int3Position(3584, 2560, 0));
    EXPECT_TRUE(Is("unit.Cell == cell and unit.CenterPosition == centre"));
}

TEST_F(EntityStatusGroupTest, FlashTintsInTheColourAtHalfStrength) {
    // Scripts get colours from the colour table; the group takes them as they are.
    EntityStatusGroup group(*context, *unit);
    // Opaque and fully transparent colours must give the same flash: the alpha of the colour is
    // ignored and the strength stays 0.5.
    for (uint32_t alpha : {0xFFu, 0x00u}) {
        group.FlashTint(ArgbColor(alpha << 24 | 0x8040C0u), 3, 2, 1);
        const FlashEntityEffect* flash = nullptr;
        // The loop keeps the last match instead of stopping at the first, since the flash of the
        // previous round may still be in the list.
        for (const auto& effect : rules.World().Effects())
            if (auto* found = dynamic_cast<const FlashEntityEffect*>(effect.get())) flash = found;
        ASSERT_NE(flash, nullptr);
        EXPECT_EQ(&flash->Entity(), unit);
        // The bytes of 0x8040C0 are 128, 64 and 192. Exact comparison works because the expected
        // value is the same float division by 255.
        EXPECT_EQ(flash->Tint().X, 128 / 255.0f);
        EXPECT_EQ(flash->Tint().Y, 64 / 255.0f);
        EXPECT_EQ(flash->Tint().Z, 192 / 255.0f);
        EXPECT_EQ(flash->TintFlags(), FlashEntityEffect::ColourTintFlags);
        EXPECT_EQ(flash->Alpha(), 0.5f);
        EXPECT_EQ(flash->Counter(), -1);
    }
    // Counted beforehand to show that the refused call, with 0 as its third argument, adds no
    // effect.
    const std::size_t effects = rules.World().Effects().size();
    EXPECT_THROW(group.FlashTint(ArgbColor(0xFF8040C0u), 3, 0, 1), ScriptError);
    EXPECT_EQ(rules.World().Effects().size(), effects);
}

} // namespace EntityStatusGroupTests
} // namespace Veltor::Common

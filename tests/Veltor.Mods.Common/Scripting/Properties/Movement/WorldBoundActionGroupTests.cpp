/*
 * Checks the group call that sends a leashed entity to a cell its link accepts and no other entity
 * has claimed. Two things must be present: a link on the entity and a claim registry on the world.
 * One test supplies both and follows the entity to its cell. The other takes away one at a time
 * and expects a script error with nothing queued.
 */
#include "Veltor.Mods.Common/Scripting/Properties/Movement/WorldBoundActionGroup.h"

#include "Veltor.Game/Scripting/ScriptContext.h"
#include "Veltor.Game/Scripting/ScriptError.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"
#include "Veltor.Mods.Common/Movement/Actions/WorldBoundAction.h"
#include "Veltor.Mods.Common/Movement/Actions/WorldBoundLinkHolder.h"
#include "Veltor.Mods.Common/Movement/Cells/KeyedEntityRegistry.h"

#include "Veltor.Mods.Common/Movement/GroundWorld.h"

#include "Veltor.Mods.Common/Scripting/Properties/QuietScriptContext.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace WorldBoundActionGroupTests {

// A link that accepts the cells of its set, around a held position.
class Leash final : public Object, public WorldBoundLinkHolder, public LinkLineSettings {
public:
    // In the initializer at(at), the outer name is the member and the inner one the parameter.
    Leash(std::set<int32_t> cells, Int3Position at) : accepted(std::move(cells)), at(at) {}
    // Cells are stored and compared by their packed bits, so the set must be filled with Bits()
    // values as well.
    bool AcceptsCell(PackedCell cell) const override { return accepted.contains(cell.Bits()); }
    std::optional<Int3Position> HeldPosition() const override { return at; }
    // The class implements the settings interface too and hands out itself, so the reference is
    // valid as long as the link lives.
    const LinkLineSettings& LinkSettings() const override { return *this; }
    std::optional<HeldLinkRecord> HeldRecord() const override { return std::nullopt; }
    WorldBoundSettings BoundSettings() const override { return {4, 4, 0}; }
    ArgbColor LinkTargetLineColour() const override { return ArgbColor(0xFF00FF00); }
    // The type info is described once and kept in a static. It names the holder interface
    // explicitly, since the engine's type lookup works on this description and not on the C++ base
    // list.
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<Leash>("WorldBoundGroupTestLeash").Interface<WorldBoundLinkHolder>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    std::set<int32_t> accepted;
    Int3Position at;
};

// Builds a ground world with or without the claim registry, plus a context on it. The world is
// held by pointer because its parts have to be chosen before it is constructed.
struct BoundWorld {
    explicit BoundWorld(bool claims) {
        std::vector<Testing::MadeBy::Factory> parts;
        if (claims) parts.push_back([] { return std::make_unique<KeyedEntityRegistry>(); });
        world = std::make_unique<Testing::GroundWorld>(false, false, std::move(parts));
        context = Testing::QuietScriptContext(world->World(), types);
    }
    // Goes through every entity the world keeps, so a test may stop at a failed assertion with
    // actions still queued and the teardown still releases them before the context is disposed.
    ~BoundWorld() {
        for (auto& e : world->kept) {
            e->CancelCurrentAction();
            e->ReleaseActions();
        }
        context->Dispose();
    }
    // The held position is the centre of cell 4,4 whatever the start cell is; only the accepted
    // cells differ between callers.
    SimEntity* Leashed(PackedCell cell, std::set<int32_t> accepted) {
        std::vector<std::unique_ptr<Object>> more;
        more.push_back(std::make_unique<Leash>(std::move(accepted), world->Map().CellCentre(PackedCell(4, 4))));
        return world->Unit(world->viewer, cell, std::move(more));
    }
    std::unique_ptr<Testing::GroundWorld> world;
    TypeRegistry types;
    std::unique_ptr<ScriptContext> context;
};

TEST(WorldBoundActionGroupTest, TheEntityGoesToAnAcceptedCellNobodyClaims) {
    BoundWorld b(true);
    const std::set<int32_t> cells{PackedCell(4, 4).Bits(), PackedCell(5, 4).Bits()};
    SimEntity* claimer = b.world->Unit(b.world->viewer, PackedCell(6, 6));
    // The claimer stands on 6,6 but claims 4,4. The cell is thus physically free, and only the
    // registry can keep the unit away from it.
    ASSERT_TRUE(KeyedEntityRegistry::Of(b.world->World())->ForKey(*claimer, PackedCell(4, 4)));
    SimEntity* unit = b.Leashed(PackedCell(1, 1), cells);
    WorldBoundActionGroup group(*b.context, *unit);
    group.QueueWorldBoundAction();
    auto action = std::dynamic_pointer_cast<WorldBoundAction>(unit->ActionHead());
    ASSERT_NE(action, nullptr);
    EXPECT_FALSE(action->StartFlag());
    // Ends as soon as the chain is empty, with 200 ticks as the limit. Of the two accepted cells
    // 4,4 is claimed, so 5,4 is the only one left for the unit coming from 1,1.
    for (int32_t tick = 0; tick < 200 && unit->ActionHead() != nullptr; ++tick) b.world->Tick();
    EXPECT_EQ(unit->Location(), PackedCell(5, 4));
}

// First the world has a registry but the unit has no link, then the unit has a link but the world
// has no registry. Both are reported as script errors, and the empty chain shows that the check
// comes before queueing.
TEST(WorldBoundActionGroupTest, WithoutALinkOrCellClaimsNothingIsQueued) {
    BoundWorld claims(true);
    SimEntity* loose = claims.world->Unit(claims.world->viewer, PackedCell(1, 1));
    WorldBoundActionGroup looseGroup(*claims.context, *loose);
    EXPECT_THROW(looseGroup.QueueWorldBoundAction(), ScriptError);
    EXPECT_EQ(loose->ActionHead(), nullptr);

    BoundWorld none(false);
    SimEntity* unit = none.Leashed(PackedCell(1, 1), {PackedCell(4, 4).Bits()});
    WorldBoundActionGroup group(*none.context, *unit);
    EXPECT_THROW(group.QueueWorldBoundAction(), ScriptError);
    EXPECT_EQ(unit->ActionHead(), nullptr);
}

} // namespace WorldBoundActionGroupTests
} // namespace Veltor::Common

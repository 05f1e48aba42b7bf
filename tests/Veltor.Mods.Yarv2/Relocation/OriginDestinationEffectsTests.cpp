/*
 * Checks a ground mover that marks the two ends of a move with sprite effects and otherwise walks
 * as usual. MarkedWorld offers the sprites, builds a unit around the marking mover and picks the
 * sprite effects out of the world. A test fills the configuration, makes the unit, queues a move
 * and ticks; the effects appear during that tick, not when the move is queued. The remaining tests
 * load the configuration from text and compare the sync hashes of two worlds.
 */
#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Effects/PositionedSpriteEffect.h"
#include "Veltor.Mods.Yarv2/Relocation/OriginDestinationEffects.h"
#include "Veltor.Mods.Yarv2/Relocation/OriginDestinationEffectsConfig.h"

#include "Veltor.Mods.Common/Helpers/OfferedSequences.h"
#include "Veltor.Mods.Common/Movement/GroundWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Veltor::Yarv2 {
namespace OriginDestinationEffectsTests {

using Common::Testing::GroundWorld;

// A ground world that shows the sprites "warp" and "unit" (the type name
// of GroundWorld's units), with one marking mover at a time.
struct MarkedWorld {
    // Both images offer the same two sequences, so a case can switch the image without changing
    // which effects are expected.
    MarkedWorld()
        : sequences("warp:\n    vanish:\n        Length: 3\n    appear:\n        Length: 3\n"
                    "unit:\n    vanish:\n        Length: 3\n    appear:\n        Length: 3\n"),
          w(false, false, {[this] { return sequences.Part(); }}) {
        config.Speed = 256;
    }

    // Builds the unit from its parts, so that its ground mover is the marking one. Settings belong
    // in config before this call, which hands it to the mover. The world's kept list shares
    // ownership of the entity, so the returned reference stays valid after the local pointer is
    // gone.
    SimEntity& Marker(PackedCell cell) {
        Common::GroundMoverStart start;
        start.Cell = cell;
        std::vector<std::unique_ptr<Object>> parts;
        parts.push_back(
            std::make_unique<OriginDestinationEffects>(config, *w.rules, w.occupancy, w.pathFinder.get(), start));
        parts.push_back(std::make_unique<Common::Testing::Sight>());
        std::shared_ptr<SimEntity> e = w.World().CreateEntity(false, "unit", std::move(parts));
        e->SetOwner(w.viewer);
        w.World().AddEntity(*e);
        w.kept.push_back(e);
        return *e;
    }
    // Effects of other kinds are left out. The pointers borrow from the world, so they are to be
    // read before it is ticked again.
    std::vector<const Common::PositionedSpriteEffect*> Effects() {
        std::vector<const Common::PositionedSpriteEffect*> found;
        for (const std::unique_ptr<WorldEffect>& e : w.World().Effects())
            if (const auto* sprite = dynamic_cast<const Common::PositionedSpriteEffect*>(e.get()))
                found.push_back(sprite);
        return found;
    }

    // Declared before w because members are built in this order, and w's constructor is given a
    // function that reads sequences.
    Common::Testing::OfferedSequences sequences;
    GroundWorld w;
    OriginDestinationEffectsConfig config;
};

TEST(OriginDestinationEffects, EachMoveToACellMarksTheSetEndsAtTheFrameEndAndStillMoves) {
    struct Case {
        const char* name;
        // An unset sequence leaves its end of the move unmarked. An unset image falls back to the
        // type name, here "unit".
        std::optional<std::string> origin, destination, image;
        std::vector<std::pair<std::string, PackedCell>> shown; // sequence and the cell of its centre
    };
    // The move runs from (2, 2) to (5, 4). Effects are compared by index, so with both ends set
    // the origin's has to come first.
    const Case cases[] = {
        {"both ends", "vanish", "appear", "warp", {{"vanish", PackedCell(2, 2)}, {"appear", PackedCell(5, 4)}}},
        {"the type name as image",
         "vanish",
         "appear",
         std::nullopt,
         {{"vanish", PackedCell(2, 2)}, {"appear", PackedCell(5, 4)}}},
        {"the destination only", std::nullopt, "appear", "warp", {{"appear", PackedCell(5, 4)}}},
        {"no sequences", std::nullopt, std::nullopt, "warp", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each case keeps the effects of the case before out of the count.
        MarkedWorld m;
        m.config.OriginSequence = c.origin;
        m.config.DestinationSequence = c.destination;
        m.config.EffectImage = c.image;
        SimEntity& unit = m.Marker(PackedCell(2, 2));
        // The lookup goes through the base type, so the cast shows that a search for a ground
        // mover finds the marking one.
        auto* mover = dynamic_cast<OriginDestinationEffects*>(Common::GroundMover::Of(unit));
        ASSERT_NE(mover, nullptr) << "found as the entity's ground mover";
        unit.QueueAction(false, mover->MoveTo(PackedCell(5, 4), 0, nullptr, false, std::nullopt));
        EXPECT_TRUE(m.Effects().empty()) << "not before the end of the frame";
        m.w.Tick();
        const std::vector<const Common::PositionedSpriteEffect*> effects = m.Effects();
        ASSERT_EQ(effects.size(), c.shown.size());
        for (std::size_t i = 0; i < effects.size(); ++i) {
            EXPECT_EQ(effects[i]->Sequence(), c.shown[i].first);
            // The destination is marked as the move begins, not when the unit arrives there.
            EXPECT_EQ(effects[i]->Position(), m.w.Map().CellCentre(c.shown[i].second));
        }
        // Marking must not take the place of the walk, so the unit gets 60 more ticks to reach the
        // cell.
        m.w.Tick(60);
        EXPECT_EQ(unit.Location(), PackedCell(5, 4)) << "the ground mover's move";
    }
}

TEST(OriginDestinationEffects, ItsConfigurationLoadsTheGroundMoverSettingsBesideItsOwn) {
    const std::vector<TextEntry> entries = ParseTextString("OriginDestinationEffects:\n"
                                                           "    MovementClass: wheeled\n"
                                                           "    Speed: 77\n"
                                                           "    OriginSequence: vanish\n",
                                                           "rules.yaml", true);
    OriginDestinationEffectsConfig config;
    // One node fills both layers: MovementClass and Speed are the ground mover's settings,
    // OriginSequence is the marking mover's. The optional keys left out stay unset, while the
    // palette falls back to the default it shares with the pending jump's configuration.
    TypedObjectLoader::LoadFieldsFromTextNode(config, entries.front().Node());
    EXPECT_EQ(config.MovementClass, "wheeled");
    EXPECT_EQ(config.Speed, 77);
    EXPECT_EQ(config.OriginSequence, "vanish");
    EXPECT_FALSE(config.DestinationSequence.has_value());
    EXPECT_FALSE(config.EffectImage.has_value());
    EXPECT_EQ(config.EffectPalette, PendingCellMoveConfig::DefaultEffectPalette);
}

// The marking mover keeps no state of its own, but its ground mover's
// must still reach the hash through the derived type.
TEST(OriginDestinationEffectsSyncHash, DesyncIsDetected) {
    MarkedWorld first, second;
    first.Marker(PackedCell(2, 2));
    SimEntity& moved = second.Marker(PackedCell(2, 2));
    first.w.Tick();
    second.w.Tick();
    // The hashes have to agree before the move, otherwise a difference at the end would say
    // nothing about it.
    ASSERT_EQ(first.w.World().SyncHash(), second.w.World().SyncHash());
    auto* mover = dynamic_cast<OriginDestinationEffects*>(Common::GroundMover::Of(moved));
    ASSERT_NE(mover, nullptr);
    moved.QueueAction(false, mover->MoveTo(PackedCell(5, 4), 0, nullptr, false, std::nullopt));
    // Both worlds run the same number of ticks, which leaves the queued move as the one difference
    // between them.
    first.w.Tick(3);
    second.w.Tick(3);
    EXPECT_NE(first.w.World().SyncHash(), second.w.World().SyncHash()) << "the hash misses the marking mover";
}

} // namespace OriginDestinationEffectsTests
} // namespace Veltor::Yarv2

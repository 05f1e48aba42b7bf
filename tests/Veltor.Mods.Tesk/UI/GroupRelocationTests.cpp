/*
 * Builds a small world with one ready caster and drives a two-step aim through it: a source pick,
 * then a destination pick, then a command that moves the group. Aim or AimFrom puts a mode on the
 * world, Input feeds a click to that mode and collects the command records it gives, and the
 * ability tests skip the modes and hand a record straight to the timer's CarryOut. The steps share
 * the timer found under the ability's key and the ability config, which a test may edit before it
 * builds a mode. Entities are placed first and given a tick before a group is queried or moved.
 */
#include "Veltor.Mods.Tesk/Rules/Relocation/CooldownComponentConfig.h"
#include "Veltor.Mods.Tesk/Rules/Relocation/GroupRelocationAbility.h"
#include "Veltor.Mods.Tesk/Rules/Relocation/GroupRelocationAbilityConfig.h"
#include "Veltor.Mods.Tesk/UI/GroupRelocationSourceMode.h"
#include "Veltor.Mods.Tesk/UI/GroupRelocationTargetMode.h"

#include "Veltor.Game/Graphics/Sprites/SequenceCache.h"
#include "Veltor.Game/Graphics/Rendering/SpriteDrawItemRenderable.h"
#include "Veltor.Game/Graphics/Sprites/SpriteSequenceBase.h"
#include "Veltor.Game/Graphics/Rendering/WorldDrawView.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Settings/GameSettings.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Sync/UnsyncedRegion.h"
#include "Veltor.Game/Support/Text/AsciiCase.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Abilities/ChargeTimer.h"
#include "Veltor.Mods.Common/Abilities/ChargeTimerManager.h"
#include "Veltor.Mods.Common/UI/Aiming/AbilityAiming.h"

#include "TestSupport/CapturedLog.h"
#include "TestSupport/Graphics/CountedSequences.h"
#include "TestSupport/Worlds/PassiveDefaultInput.h"
#include "TestSupport/Graphics/TestFrames.h"

#include "Veltor.Mods.Common/Drawing/Bodies/SpriteBodyWorld.h"
#include "Veltor.Mods.Common/Transport/Cargo/CargoWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace Veltor::Tesk {
namespace GroupRelocationTests {

using Common::Testing::CargoWorld;
using Common::Testing::MadeBy;

// A "transport" of the viewer carries the ready group relocation (a 2x2
// footprint written with white space); "infantry" carry a cooldown, so they
// form the group. The viewer has explored the whole map unless told not to, and the world's default input mode is the passive one. With
// tiles, the world shows the overlay image's sequences (the valid tile in
// the map's tile-set variant too, when asked).
struct GroupWorld {
    static std::shared_ptr<GroupRelocationAbilityConfig> MakeAbility() {
        auto config = std::make_shared<GroupRelocationAbilityConfig>();
        config->CommandName = "GroupRelocation";
        config->ChargeTicks = 10;
        // Starting ready lets a test aim at once; a timer that is restarted later has its ten
        // ticks to wait, which is how the modes are made to close.
        config->BeginsReady = true;
        // Without the blank and the line break four marks remain, one for each cell of the 2x2
        // size below.
        config->Footprint = "x x\n x x";
        config->FootprintSize = Int2Pair{2, 2};
        config->EvaluateDefaultConditions();
        return config;
    }
    static std::shared_ptr<CooldownComponentConfig> MakeCooldown() {
        auto config = std::make_shared<CooldownComponentConfig>();
        config->EvaluateDefaultConditions();
        return config;
    }

    // ability, cooldown and sequences are declared before w, so they exist when w's initialiser
    // captures or uses them. sequences is still null at that point: the body can fill it only once
    // w has a map, because the variant's name comes from the map's tile set.
    explicit GroupWorld(bool tiles = false, bool variant = false, bool explored = true)
        : w({ability}, {cooldown}, {[this] { return std::make_unique<Common::ChargeTimerManager>(w.World()); }},
            {[this, tiles] {
                // Both branches are cast to the base pointer because the conditional operator
                // needs one common type, and unique_ptrs to two unrelated classes have none.
                return tiles ? std::unique_ptr<Object>(std::make_unique<Veltor::Testing::BodyTestSequences>(sequences))
                             : std::unique_ptr<Object>(std::make_unique<MadeByNothing>());
            }}) {
        if (tiles) {
            graphics.sequenceLoader = &loader;
            graphics.sequenceFiles = {"sequences.yaml"};
            // These are the sequence names the modes look up by default; the order test below
            // tells the three tiles apart by their sprites.
            std::string text = "overlay:\n"
                               "    target-valid:\n        Length: 1\n"
                               "    target-invalid:\n        Length: 1\n"
                               "    target-select:\n        Length: 1\n";
            // The tile set id is lower-cased here just as the expected name is in the variant
            // test, so both sides agree whatever case the map uses.
            if (variant)
                text += "    target-valid-" + AsciiLowerCase(w.World().Map()->TileSetId) + ":\n        Length: 1\n";
            graphics.files.Set("sequences.yaml", text);
            sequences = std::make_unique<SequenceCache>(graphics.Files(), graphics, nullptr, nullptr);
        }
        if (explored) w.visibility->ExploreAll();
        input_.Use(w.World(), settings);
        // The caster stands at (7, 7), clear of the cells where the tests place their groups and
        // landings, so it neither joins a footprint nor blocks a destination.
        caster = &w.Make("transport", w.viewer, PackedCell(7, 7));
        w.Tick();
        // A borrowed pointer into the viewer's participant entity; it is valid only as long as w
        // is.
        timers = &w.viewer->ParticipantEntity()->Get<Common::ChargeTimerManager>();
    }

    // Something for the world entity when it shows no sprites.
    class MadeByNothing final : public Object {
    public:
        static const TypeInfo& StaticType() {
            static const TypeInfo& info = TypeInfo::Describe<MadeByNothing>("GroupTestNothing");
            return info;
        }
        const TypeInfo& Type() const override { return StaticType(); }
    };

    GroupRelocationAbility& Ability() { return caster->Get<GroupRelocationAbility>(); }
    // Goes through the caster on each call, so a test that destroys the caster has to copy the key
    // first.
    const std::string& Key() { return Ability().TimerKey(); }
    // Runs f as interface code of this world, outside the synchronised simulation. Aim, AimFrom
    // and Input use it, and tests that tick a mode by hand must do the same.
    template <class F>
    void Unsynced(F&& f) {
        UnsyncedRegion::Run(false, &w.World(), std::forward<F>(f));
    }
    // Gives null when the current mode is of another type, so the tests use it to ask which step
    // is open. Fetch it again after each input or tick, because the world may have replaced the
    // mode the old pointer referred to.
    template <class M>
    M* Mode() {
        return dynamic_cast<M*>(w.World().InputMode());
    }
    // Takes the ordinary way in, which opens the source pick.
    void Aim() {
        Unsynced([&] { Common::BeginAiming(Ability(), Key(), *timers); });
    }
    // Skips the source pick and opens the destination pick with a chosen origin. The timer is not
    // consulted here, so the mode opens even while the timer is charging.
    void AimFrom(PackedCell origin) {
        Unsynced([&] {
            w.World().SetInputMode(
                std::make_unique<GroupRelocationTargetMode>(w.World(), Key(), *timers, Ability(), origin));
        });
    }
    // The left button is sent as a press and any other button as a release.
    static PointerInput Click(PointerButtons button) {
        PointerInput input;
        input.Kind = button == PointerButtons::Left ? PointerEventKind::Down : PointerEventKind::Up;
        input.Buttons = button;
        return input;
    }
    // Needs a CommandInputMode to be open already. The results are copied out inside the unsynced
    // region, so that whatever the mode does while its orders are iterated, such as switching the
    // world to another mode, happens there too.
    std::vector<CommandRecord> Input(const PointerInput& input, PackedCell cell) {
        std::vector<CommandRecord> commands;
        auto* mode = Mode<Common::CommandInputMode>();
        Unsynced([&] {
            for (const CommandRecord& c : mode->Order(w.World(), cell, Int2Pair{}, input)) commands.push_back(c);
        });
        return commands;
    }
    // An empty list explores nothing more but still costs one tick.
    void Explore(const std::vector<PackedCell>& cells) {
        std::vector<MapCoord> coords;
        for (PackedCell cell : cells) coords.push_back(cell.ToMapCoord(*w.World().Map()));
        w.visibility->ExploreCells(coords);
        // The layer shows what is explored from its next update on.
        w.Tick();
    }

    std::shared_ptr<GroupRelocationAbilityConfig> ability = MakeAbility();
    std::shared_ptr<CooldownComponentConfig> cooldown = MakeCooldown();
    Veltor::Testing::TestGraphicsContent graphics;
    Veltor::Testing::CountedLoader loader;
    // Filled only when the world is made with tiles. It is declared after graphics and loader,
    // which it is built from, and so is destroyed before them.
    std::unique_ptr<SequenceCache> sequences;
    GameSettings settings;

private:
    Veltor::Testing::PassiveDefaultInput input_;

public:
    // Declared after the configs, sequences, settings and input_, so it is destroyed first, while
    // all that it was built from still exists. Moving it up would break both construction and
    // teardown.
    CargoWorld w;
    SimEntity* caster = nullptr;
    Common::ChargeTimerManager* timers = nullptr;
};

TEST(GroupRelocationAbilityTest, TheGroupIsTheCooledEntitiesOnTheFootprintWhateverItsWhiteSpace) {
    struct Case {
        const char* Footprint;
        size_t Group;
    };
    // The first three texts reduce to four marks and cover the whole square. The last keeps one
    // mark, which falls on (3, 3), so only the first infantry is found although the size is still
    // 2x2.
    const Case cases[] = {{"x x\n x x", 3}, {"xxxx", 3}, {"xx\r\n\txx", 3}, {"x  \n\n", 1}};
    for (const Case& c : cases) {
        auto config = GroupWorld::MakeAbility();
        config->Footprint = c.Footprint;
        GroupWorld g;
        // A second ability on the same caster, so each case can have its own footprint while the
        // caster keeps the standard one. It refers to config, which is declared earlier and
        // therefore outlives it.
        GroupRelocationAbility ability(*g.caster, *config);
        // Around (3, 3) a 2x2 footprint covers (3, 3) to (4, 4).
        SimEntity& a = g.w.Make("infantry", g.w.viewer, PackedCell(3, 3));
        SimEntity& b = g.w.Make("infantry", g.w.viewer, PackedCell(4, 3));
        // Stands on a covered cell but carries no cooldown, so the group must leave it out.
        g.w.Make("transport", g.w.viewer, PackedCell(3, 4));
        SimEntity& d = g.w.Make("infantry", g.w.enemy, PackedCell(4, 4));
        // Has a cooldown but stands one cell beyond the footprint's last corner.
        g.w.Make("infantry", g.w.viewer, PackedCell(5, 5));
        g.w.Tick();
        const std::vector<SimEntity*> group = ability.CollectQueryResults(PackedCell(3, 3));
        // Has to be fatal, since the lines below index the group by position.
        ASSERT_EQ(group.size(), c.Group) << c.Footprint;
        EXPECT_EQ(group[0], &a);
        if (c.Group == 3) {
            EXPECT_EQ(group[1], &b);
            EXPECT_EQ(group[2], &d) << "whoever owns them";
        }
    }
}

TEST(GroupRelocationModeTest, AimingPicksTheSourceThenTheDestination) {
    struct Case {
        const char* Name;
        PointerInput Input;
        bool Target;
        bool Source;
    };
    PointerInput move;
    move.Kind = PointerEventKind::Move;
    const Case cases[] = {
        {"primary opens the destination pick", GroupWorld::Click(PointerButtons::Left), true, false},
        {"secondary ends the aim", GroupWorld::Click(PointerButtons::Right), false, false},
        {"a move changes nothing", move, false, true},
    };
    for (const Case& c : cases) {
        GroupWorld g;
        g.Aim();
        ASSERT_NE(g.Mode<GroupRelocationSourceMode>(), nullptr);
        // The cursor is the same for all three inputs: while the source is being picked, neither
        // the cell nor the button affects it.
        EXPECT_EQ(g.Mode<GroupRelocationSourceMode>()->CursorAt(g.w.World(), PackedCell(1, 1), {}, c.Input),
                  g.ability->SourceCursor);
        // The source step never gives a command, not even for the click that picks a cell; it only
        // changes the mode.
        EXPECT_TRUE(g.Input(c.Input, PackedCell(3, 3)).empty()) << c.Name;
        EXPECT_EQ(g.Mode<GroupRelocationSourceMode>() != nullptr, c.Source) << c.Name;
        GroupRelocationTargetMode* target = g.Mode<GroupRelocationTargetMode>();
        ASSERT_EQ(target != nullptr, c.Target) << c.Name;
        if (target != nullptr) {
            // The cell clicked in the first step is carried into the second as its origin.
            EXPECT_EQ(target->Origin(), PackedCell(3, 3));
        }
    }
}

TEST(GroupRelocationModeTest, TheModesLastWhileTheTimerIsReady) {
    GroupWorld g;
    g.Aim();
    // With the timer ready a tick leaves the mode alone, which shows that the later closing comes
    // from the restart and not from ticking as such.
    g.Unsynced([&] { g.Mode<GroupRelocationSourceMode>()->Tick(g.w.World()); });
    ASSERT_NE(g.Mode<GroupRelocationSourceMode>(), nullptr);
    g.timers->TimerFor(g.Key())->Restart();
    g.Unsynced([&] { g.Mode<GroupRelocationSourceMode>()->Tick(g.w.World()); });
    EXPECT_EQ(g.Mode<GroupRelocationSourceMode>(), nullptr);
    // The timer is still charging, yet the destination pick opens; its first tick is what ends it.
    g.AimFrom(PackedCell(3, 3));
    g.Unsynced([&] { g.Mode<GroupRelocationTargetMode>()->Tick(g.w.World()); });
    EXPECT_EQ(g.Mode<GroupRelocationTargetMode>(), nullptr);
}

// The caster aimed with is destroyed while a second one keeps the timer
// ready: the world leaves either step in the tick that disposes the
// caster, before the interface draws or clicks through the mode again.
TEST(GroupRelocationModeTest, BothStepsEndInTheTickThatDisposesTheirCaster) {
    for (const bool second : {false, true}) {
        SCOPED_TRACE(second ? "the destination pick" : "the source pick");
        GroupWorld g;
        // A second caster of the same owner shares the timer. Without it the timer could go with
        // the first caster, and the modes might end for that reason instead of the one tested.
        g.w.Make("transport", g.w.viewer, PackedCell(12, 12));
        g.w.Tick();
        if (second)
            g.AimFrom(PackedCell(3, 3));
        else
            g.Aim();
        auto* mode = g.Mode<Common::CommandInputMode>();
        ASSERT_NE(mode, nullptr);
        EXPECT_FALSE(mode->LostItsEntity());
        // Copied because Key() reads the ability from the caster, which is about to be destroyed.
        const std::string key = g.Key();
        g.caster->Destroy();
        EXPECT_TRUE(mode->LostItsEntity()) << "gone as soon as it is disposed";
        // mode must not be used after this tick: the world drops the mode here, and the pointer
        // does not own it.
        g.w.Tick();
        ASSERT_NE(g.timers->TimerFor(key), nullptr) << "the other caster keeps the timer";
        EXPECT_EQ(g.Mode<GroupRelocationSourceMode>(), nullptr);
        EXPECT_EQ(g.Mode<GroupRelocationTargetMode>(), nullptr);
    }
}

TEST(GroupRelocationModeTest, ADestinationIsValidWhereSomeoneLandsOrElseWhereTheAbilitySaysSo) {
    struct Case {
        const char* Name;
        bool Group;
        std::vector<PackedCell> Explored;
        PackedCell Destination;
        bool Valid;
    };
    // The group stands on (4, 3) and (4, 4) in the footprint around (3, 3);
    // a destination of (5, 4) lands them on (6, 4) and (6, 5).
    const Case cases[] = {
        {"empty group", false, {}, PackedCell(5, 4), false},
        {"everything explored", true, {}, PackedCell(5, 4), true},
        {"one landing explored", true, {PackedCell(6, 5)}, PackedCell(5, 4), true},
        {"no landing explored, the destination neither", true, {PackedCell(3, 3)}, PackedCell(5, 4), false},
        {"no landing fits, the ability takes the explored destination",
         true,
         {PackedCell(5, 4)},
         PackedCell(5, 4),
         true},
        {"landings off the map", true, {}, PackedCell(-2, 0), false},
    };
    for (const Case& c : cases) {
        // An empty list stands for a fully explored map, so the world starts unexplored only when
        // the case names its cells.
        GroupWorld g(false, false, c.Explored.empty());
        if (c.Group) {
            g.w.Make("infantry", g.w.viewer, PackedCell(4, 3));
            g.w.Make("infantry", g.w.viewer, PackedCell(4, 4));
        }
        g.w.Tick();
        g.Explore(c.Explored);
        g.AimFrom(PackedCell(3, 3));
        GroupRelocationTargetMode& mode = *g.Mode<GroupRelocationTargetMode>();
        EXPECT_EQ(mode.IsValidDestination(c.Destination), c.Valid) << c.Name;
        // The cursor must agree with the validity check for the same cell, so that the player sees
        // beforehand whether a click will be taken.
        EXPECT_EQ(mode.CursorAt(g.w.World(), c.Destination, {}, GroupWorld::Click(PointerButtons::Left)),
                  c.Valid ? g.ability->TargetCursor : g.ability->BlockedCursor)
            << c.Name;
    }
}

TEST(GroupRelocationModeTest, AValidClickGivesOneSilentCommandWithTheOriginAndEndsTheAim) {
    GroupWorld g;
    g.w.Make("infantry", g.w.viewer, PackedCell(3, 3));
    g.w.Tick();
    g.AimFrom(PackedCell(3, 3));
    // The offset (-6, -3) would take the one member from (3, 3) to (-3, 0), off the map. The click
    // gives no command and the mode waits for another.
    EXPECT_TRUE(g.Input(GroupWorld::Click(PointerButtons::Left), PackedCell(-3, 0)).empty()) << "invalid";
    ASSERT_NE(g.Mode<GroupRelocationTargetMode>(), nullptr) << "stays open";

    const std::vector<CommandRecord> commands = g.Input(GroupWorld::Click(PointerButtons::Left), PackedCell(5, 1));
    ASSERT_EQ(commands.size(), 1u);
    const CommandRecord& c = commands[0];
    // The record is named after the timer key and its subject is the viewer's participant entity,
    // not the caster, because the timer is looked up on the participant. The target holds the
    // destination and the extra cell the origin; both are needed to work out the offset.
    EXPECT_EQ(c.Name(), g.Key());
    EXPECT_EQ(c.Subject().get(), g.w.viewer->ParticipantEntity());
    EXPECT_EQ(c.Target().Cell(), PackedCell(5, 1));
    EXPECT_EQ(c.ExtraCell(), PackedCell(3, 3));
    EXPECT_TRUE(c.Silent());
    EXPECT_FALSE(c.Queued());
    EXPECT_EQ(g.Mode<GroupRelocationTargetMode>(), nullptr);

    // The accepted click closed the mode, so it is opened again to try the other button.
    g.AimFrom(PackedCell(3, 3));
    EXPECT_TRUE(g.Input(GroupWorld::Click(PointerButtons::Right), PackedCell(5, 1)).empty());
    EXPECT_EQ(g.Mode<GroupRelocationTargetMode>(), nullptr) << "secondary ends it";
}

TEST(GroupRelocationModeTest, TheValidTilePrefersTheTileSetVariantAndMissingArtIsRefused) {
    for (bool variant : {false, true}) {
        GroupWorld g(true, variant);
        g.AimFrom(PackedCell(3, 3));
        const GroupRelocationTargetMode& mode = *g.Mode<GroupRelocationTargetMode>();
        const std::string expected =
            variant ? "target-valid-" + AsciiLowerCase(g.w.World().Map()->TileSetId) : std::string("target-valid");
        // Checked first, because the comparison below would also pass if both sprites were null.
        ASSERT_NE(mode.ValidTile().Sprite, nullptr);
        EXPECT_EQ(mode.ValidTile().Sprite, g.sequences->GetSequence("overlay", expected)->GetSprite(0, TurnAngle::Zero))
            << variant;
        EXPECT_EQ(mode.SourceTile().Sprite,
                  g.sequences->GetSequence("overlay", "target-select")->GetSprite(0, TurnAngle::Zero));
    }
    GroupWorld g(true);
    // The config is edited after the world is built and still takes effect, since a mode resolves
    // its sequences in its constructor. A missing name therefore fails when the aim opens and not
    // at the first drawing.
    g.ability->BlockedTileSequence = "gone";
    EXPECT_THROW(GroupRelocationTargetMode(g.w.World(), g.Key(), *g.timers, g.Ability(), PackedCell(3, 3)),
                 NullReferenceError);
    g.ability->SourceTileSequence = "gone";
    EXPECT_THROW(GroupRelocationSourceMode(g.w.World(), g.Key(), *g.timers, g.Ability()), NullReferenceError);
}

// A view that draws nothing: the tiles need none, and the test entities
// give no items of their own.
class NoView final : public WorldDrawView {
public:
    Float3Vector ScreenPositionWithDepth(Int3Position) const override { return {}; }
    Float3Vector ScreenPixelPositionWithDepth(Int3Position) const override { return {}; }
    Float3Vector ScreenVector(Int3Offset) const override { return {}; }
    Int2Pair WorldToScreenScaledF(Float3Vector) const override { return {}; }
    std::optional<Float3Vector> WorldTint(Int3Position) const override { return std::nullopt; }
};

TEST(GroupRelocationModeTest, TheTilesShowTheSourceAreaAndWhereTheFootprintAndEachEntityLand) {
    GroupWorld g(true, false, false);
    g.w.Make("infantry", g.w.viewer, PackedCell(3, 3));
    g.w.Make("infantry", g.w.enemy, PackedCell(4, 4));
    g.w.Tick();
    // Only the footprint's landings (5, 2) and (6, 2) and the source area
    // are explored.
    g.Explore(
        {PackedCell(5, 2), PackedCell(6, 2), PackedCell(3, 3), PackedCell(4, 3), PackedCell(3, 4), PackedCell(4, 4)});
    const GridMap& map = *g.w.World().Map();
    // Turns drawn items into pairs of cell and letter, in drawing order, so that one comparison
    // covers position, kind, count and order. A sprite that matches none of the three sequences
    // stays '?' and fails the comparison.
    auto tiles = [&](Generator<RenderablePtr> items) {
        std::vector<std::pair<PackedCell, char>> out;
        for (const RenderablePtr& item : items) {
            // The cast is to a reference, so an item of another class throws instead of being
            // skipped.
            const auto& sprite = dynamic_cast<const SpriteDrawItemRenderable&>(*item).Item();
            EXPECT_EQ(sprite.ZOffset(), GroupRelocationTargetMode::TileDepthOffset);
            const PackedCell cell = map.CellOfPosition(sprite.Position());
            const std::pair<const char*, char> kinds[] = {
                {"target-valid", 'v'}, {"target-invalid", 'b'}, {"target-select", 's'}};
            char kind = '?';
            for (const auto& [name, letter] : kinds)
                if (sprite.Sprite() == g.sequences->GetSequence("overlay", name)->GetSprite(0, TurnAngle::Zero))
                    kind = letter;
            out.emplace_back(cell, kind);
        }
        return out;
    };
    using Tiles = std::vector<std::pair<PackedCell, char>>;

    g.Aim();
    // The cells around (1, 1) are not explored, yet all four get the source tile: this step marks
    // the area without judging it.
    const Tiles source = tiles(g.Mode<GroupRelocationSourceMode>()->AnnotationItemsAt(std::nullopt, PackedCell(1, 1)));
    EXPECT_EQ(
        source,
        (Tiles{{PackedCell(1, 1), 's'}, {PackedCell(2, 1), 's'}, {PackedCell(1, 2), 's'}, {PackedCell(2, 2), 's'}}));

    g.AimFrom(PackedCell(3, 3));
    const GroupRelocationTargetMode& mode = *g.Mode<GroupRelocationTargetMode>();
    // The offset is (2, -1). The footprint lands on (5, 2), (6, 2), (5, 3) and (6, 3), of which
    // only the first two are explored. The viewer's entity goes from (3, 3) to (5, 2), so that
    // cell is listed twice, while the enemy's landing on (6, 3) adds no tile.
    NoView view;
    // The footprint's four landings, then the viewer's one entity; the
    // enemy's is left out.
    EXPECT_EQ(tiles(mode.WorldItemsAt(view, std::nullopt, PackedCell(5, 2))), (Tiles{{PackedCell(5, 2), 'v'},
                                                                                     {PackedCell(6, 2), 'v'},
                                                                                     {PackedCell(5, 3), 'b'},
                                                                                     {PackedCell(6, 3), 'b'},
                                                                                     {PackedCell(5, 2), 'v'}}));
    // The source area stays at the origin and takes no pointer cell, so it is the same wherever
    // the destination is being aimed.
    EXPECT_EQ(
        tiles(mode.AnnotationItemsAt(std::nullopt)),
        (Tiles{{PackedCell(3, 3), 's'}, {PackedCell(4, 3), 's'}, {PackedCell(3, 4), 's'}, {PackedCell(4, 4), 's'}}));
}

TEST(GroupRelocationAbilityTest, TheCommandMovesTheGroupByTheOffsetAndAPeersOffMapOriginMovesNothing) {
    struct Case {
        const char* Name;
        PackedCell Origin;
        PackedCell Target;
        bool Moves;
    };
    // From (3, 3) to (5, 1) the offset is (2, -2), which takes (4, 4) to (6, 2). The second origin
    // lies off the map, so no group can be collected around it.
    const Case cases[] = {
        {"on the map", PackedCell(3, 3), PackedCell(5, 1), true},
        {"origin off the map", PackedCell(-40, 3), PackedCell(5, 1), false},
    };
    for (const Case& c : cases) {
        GroupWorld g;
        SimEntity& a = g.w.Make("infantry", g.w.viewer, PackedCell(3, 3));
        SimEntity& b = g.w.Make("infantry", g.w.enemy, PackedCell(4, 4));
        g.w.Tick();
        // Built by hand because the modes would not produce such an origin, while a record
        // received from a peer can hold any cell. The origin goes in as the extra cell.
        CommandRecord command(g.Key(), g.w.viewer->ParticipantEntity()->shared_from_this(),
                              CommandTarget::Cell(*g.w.World().Map(), c.Target, 0), std::nullopt, false, nullptr,
                              c.Origin, 0, nullptr);
        ::Veltor::Testing::CapturedLog log;
        // A bad record from a peer must not throw, as that would stop the game; it is logged and
        // dropped.
        ASSERT_NO_THROW(g.timers->TimerFor(g.Key())->CarryOut(command)) << c.Name;
        const std::vector<std::string> lines = log.Take();
        const bool logged = std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
            return line.starts_with("commands: ") && line.find("group relocation") != std::string::npos;
        });
        // The log line appears exactly when nothing moves, so a valid command has to stay silent.
        EXPECT_EQ(logged, !c.Moves) << c.Name;
        // The move is checked after two ticks, not straight after CarryOut.
        g.w.Tick(2);
        EXPECT_EQ(a.Location(), c.Moves ? PackedCell(5, 1) : PackedCell(3, 3)) << c.Name;
        EXPECT_EQ(b.Location(), c.Moves ? PackedCell(6, 2) : PackedCell(4, 4)) << c.Name;
    }
}

TEST(GroupRelocationAbilityTest, TwoWorldsMoveTheGroupAlike) {
    // The group lands partly on a blocker, so the nearest usable cells
    // decide where the rest goes.
    struct Side {
        // Runs the whole scenario while constructing, so two Sides go through exactly the same
        // steps. g is declared before members and is ready when this body begins.
        Side() {
            for (PackedCell cell : {PackedCell(3, 3), PackedCell(4, 3), PackedCell(3, 4), PackedCell(4, 4)})
                members.push_back(&g.w.Make("infantry", g.w.viewer, cell));
            g.w.Make("blocker", g.w.enemy, PackedCell(5, 2));
            g.w.Tick();
            CommandRecord command(g.Key(), g.w.viewer->ParticipantEntity()->shared_from_this(),
                                  CommandTarget::Cell(*g.w.World().Map(), PackedCell(5, 2), 0), std::nullopt, false,
                                  nullptr, PackedCell(3, 3), 0, nullptr);
            g.timers->TimerFor(g.Key())->CarryOut(command);
            g.w.Tick(3);
        }
        GroupWorld g;
        std::vector<SimEntity*> members;
    };
    Side a;
    Side b;
    // Each member must end on the same cell in both worlds, and never on the blocker's cell, which
    // is where the first member's plain landing would be.
    for (std::size_t i = 0; i < a.members.size(); ++i) {
        EXPECT_EQ(a.members[i]->Location(), b.members[i]->Location()) << i;
        EXPECT_NE(a.members[i]->Location(), PackedCell(5, 2)) << i;
    }
    // The second member goes from (4, 3) by (2, -1) to (6, 2). That cell is free, so a blocked
    // neighbour must not push it aside.
    EXPECT_EQ(a.members[1]->Location(), PackedCell(6, 2));
    // Extends the comparison from the four positions to all the state the hash covers; a
    // difference here would mean that peers drift apart.
    EXPECT_EQ(a.g.w.World().SyncHash(), b.g.w.World().SyncHash());
}

} // namespace GroupRelocationTests
} // namespace Veltor::Tesk

// The frontier package's sprite looks: its buildings, its ranger and its
// terrain are drawn from the first game's own sprite and tile files through
// the module's loaders; the ranger's sequences pick their facings through
// the classic table; a building rises under its dust and shows its heavy
// damage in a match; a ranger kneels when it stands still on open ground.

#include "FrontierPackage.h"
#include "Veltor.Game/Content/ContentFileSystem.h"
#include "Veltor.Game/Context/ContentContext.h"
#include "Veltor.Game/Graphics/Sprites/FrameLoader.h"
#include "Veltor.Game/Graphics/Sprites/FrameLoading.h"
#include "Veltor.Game/Graphics/Sprites/ImageFrame.h"
#include "Veltor.Game/Graphics/Sprites/SequenceCache.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/MapRules.h"
#include "Veltor.Game/Map/MapTileSet.h"
#include "Veltor.Game/Primitives/Int2Pair.h"
#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Primitives/TurnAngle.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeIndexedSet.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"
#include "Veltor.Mods.Common/Data/LocationInit.h"
#include "Veltor.Mods.Common/Drawing/Bodies/BodyAnimation.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/States/ProductionOverlay.h"
#include "Veltor.Mods.Common/Loaders/MapSpriteSequences.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundMover.h"
#include "Veltor.Mods.Common/Tooling/HeadlessMatchContent.h"
#include "Veltor.Mods.Common/Tooling/HeadlessMatchResult.h"
#include "Veltor.Mods.Common/Tooling/HeadlessMatchRunner.h"
#include "Veltor.Mods.Common/Tooling/HeadlessMatchSettings.h"
#include "Veltor.Mods.Tesk/Drawing/SpriteBodies/ConditionSequence.h"
#include "Veltor.Mods.Tesk/Drawing/SpriteBodies/EventOverlayAnimation.h"
#include "Veltor.Mods.Tesk/Drawing/SpriteBodies/OverlayAnimation.h"
#include "Veltor.Mods.Tesk/Drawing/SpriteSequences/TableFacedSequence.h"
#include "Veltor.Mods.Tesk/Formats/Frames/OptionalSourceViewA.h"
#include "Veltor.Mods.Tesk/Formats/Frames/SpriteFileAFrame.h"
#include "Veltor.Mods.Tesk/RegisterTypes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Tesk {
namespace FrontierSpritesTests {

namespace fs = std::filesystem;

using Testing::FrontierFolder;
using Testing::RegisterFrontierModules;

// Each name is also the stem of a sprite file, and its ending picks the size and frame count the
// file test expects: a name added here needs a matching "sprites/<name>.spa", 48 pixels square if
// it ends in "generator" and 72 otherwise.
const std::vector<std::string> Buildings = {"dominion-hq",       "dominion-generator", "dominion-refinery",
                                            "dominion-factory",  "covenant-hq",        "covenant-generator",
                                            "covenant-refinery", "covenant-factory"};

// The tests either load files straight through the package's loaders or run a short match and
// sample it from an observer. World objects are touched only inside the observer; what it copies
// into the test's locals is checked once the match is over.
class FrontierSprites : public ::testing::Test {
protected:
    using Observer = std::function<void(SimulationWorld& world, int32_t call)>;

    // The content is built once for the suite, and the same object is handed to the runner of each
    // match.
    static void SetUpTestSuite() {
        content_ = std::make_shared<Common::HeadlessMatchContent>(FrontierFolder(), &RegisterFrontierModules);
    }
    // Drops the suite's hold on the content here rather than leaving it to the end of the program.
    static void TearDownTestSuite() { content_.reset(); }

    // The package's frame loaders, in its manifest's order.
    static std::vector<FrameLoader*> Loaders() {
        std::vector<FrameLoader*> loaders;
        // The pointers are borrowed from the content's context, which keeps ownership, so they
        // must not outlive content_. Objects in the list that are not frame loaders are skipped,
        // and the rest keep their order, because a loader further ahead gets to take a file first.
        for (const std::unique_ptr<Object>& loader : content_->Context().FormatLoadersB())
            if (auto* frames = TypeCast<FrameLoader>(loader.get())) loaders.push_back(frames);
        return loaders;
    }

    static FrameLoader::Frames Frames(std::string_view file) {
        const std::vector<FrameLoader*> loaders = Loaders();
        // The loaders are not told which format to expect, so the type of the frames that come
        // back shows which of them took the file.
        return FrameLoading::LoadFrames(*content_->Context().FileSystem(), file, loaders);
    }

    // A match of two computers on Duel (the passive ones unless the bot type
    // is given); the observer is called after every tick with the count of
    // calls so far (1 for the first).
    static Common::HeadlessMatchResult Match(int32_t seed, std::optional<int32_t> ticks, std::string_view botType,
                                             const Observer& observer) {
        Common::HeadlessMatchSettings settings;
        settings.ContentFolder = content_->Folder();
        settings.Map = "Duel";
        settings.GameSeed = seed;
        // Without a tick count the settings keep their own default limit, which is how a test asks
        // for a whole match.
        if (ticks) settings.TickLimit = *ticks;
        settings.Bots = {{"Multi0", "dominion", std::string(botType)}, {"Multi1", "covenant", std::string(botType)}};
        Common::HeadlessMatchRunner runner(settings, content_);
        int32_t calls = 0;
        // The tick number the runner passes is ignored in favour of a count kept here, so the
        // first call is 1 whatever the runner counts from. The lambda holds the count and the
        // observer by reference, which works because Run is called before either goes out of
        // scope.
        runner.SetTickObserver([&](SimulationWorld& world, int32_t) { observer(world, ++calls); });
        return runner.Run();
    }

    // The cache is reached through a component of the world entity, so use it inside the observer
    // and copy out anything needed after the match.
    static const SequenceCache& Sequences(SimulationWorld& world) {
        return world.WorldEntity()->Get<Common::MapSpriteSequences>().Sequences();
    }

    // Goes from the cell to its terrain type index and from there to the tile set's name for it.
    // The result is a string of its own, so a test can keep it after the world is gone.
    static std::string TerrainOf(const SimulationWorld& world, PackedCell cell) {
        const GridMap& map = *world.Map();
        return std::string(map.Rules()->TileSet().TerrainTypeName(map.TerrainTypeIndexOfCell(cell)));
    }

    // Finds the seat's participant by internal name and creates the entity with that owner and
    // cell. The returned pointer carries no ownership, so it is of use only while the match runs.
    static SimEntity* Place(SimulationWorld& world, const std::string& kind, std::string_view seat, PackedCell cell) {
        ParticipantObject* owner = nullptr;
        for (ParticipantObject* p : world.Participants())
            if (p->InternalName() == seat) owner = p;
        // An unknown seat has to stop here, since the owner is dereferenced just below.
        if (owner == nullptr) throw KeyNotFoundError(std::string(seat));
        TypeIndexedSet inits;
        inits.Add(std::make_shared<OwnerInit>(*owner));
        inits.Add(std::make_shared<Common::LocationInit>(cell));
        return world.CreateEntity(true, kind, inits).get();
    }

    static std::shared_ptr<Common::HeadlessMatchContent> content_;
};

std::shared_ptr<Common::HeadlessMatchContent> FrontierSprites::content_;

// The files are found by their headers among the package's loaders: a
// loader listed ahead of them that took them, or a file the script wrote
// wrongly, shows here rather than as a blank building.
TEST_F(FrontierSprites, TheBuildingsAndTheRangerAreSpriteFilesOfTheModuleWithFacesInThePlayerRamp) {
    struct Case {
        std::string File;
        Int2Pair Size;
        std::size_t Count;
    };
    std::vector<Case> cases = {{"sprites/ranger.spa", {24, 24}, 336}, {"sprites/ranger-icon.spa", {48, 48}, 1}};
    for (const std::string& building : Buildings) {
        // For example "dominion-hq" is expected to have 10 frames of 72 by 72, "dominion-refinery"
        // 8 of 72 by 72 and "covenant-generator" 8 of 48 by 48.
        const int32_t edge = building.ends_with("generator") ? 48 : 72;
        // The producers' lights come after the other frames.
        const bool producer = building.ends_with("-hq") || building.ends_with("-factory");
        cases.push_back({"sprites/" + building + ".spa", {edge, edge}, producer ? 10u : 8u});
    }
    // These three stand outside the Buildings list because their names don't follow its pattern,
    // and the airfield is not square.
    cases.push_back({"sprites/capacitor.spa", {48, 48}, 8});
    cases.push_back({"sprites/airfield.spa", {72, 48}, 8});
    cases.push_back({"sprites/beacon.spa", {48, 48}, 8});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.File);
        const FrameLoader::Frames frames = Frames(c.File);
        // A wrong count ends the whole test, so the files after it in the list are not looked at
        // in that run.
        ASSERT_EQ(frames.size(), c.Count);
        bool playerColour = false;
        for (const auto& frame : frames) {
            // The frame's type proves that the module's own sprite loader read the file; another
            // loader could return frames of the right size and number.
            ASSERT_NE(dynamic_cast<const SpriteFileAFrame*>(frame.get()), nullptr);
            EXPECT_EQ(frame->Size(), c.Size);
            // Both ends of the range count, so 80 and 95 are in while 79 and 96 are out. The flag
            // runs over all frames of the file: one such pixel in a single frame is enough.
            for (uint8_t index : frame->Data()) playerColour |= index >= 80 && index <= 95;
        }
        EXPECT_TRUE(playerColour) << "no face takes its owner's colour";
    }
}

TEST_F(FrontierSprites, TheTerrainIsTileTemplateFilesInColoursOfItsOwnPalette) {
    // The palette picture goes through the same loaders as the tiles and must come back as exactly
    // one frame.
    const FrameLoader::Frames palette = Frames("tiles/palette.png");
    ASSERT_EQ(palette.size(), 1u);
    for (const std::string name : {"grass1", "grass2", "sand", "water"}) {
        SCOPED_TRACE(name);
        const FrameLoader::Frames frames = Frames("tiles/" + name + ".tem");
        ASSERT_EQ(frames.size(), 1u);
        ASSERT_NE(dynamic_cast<const OptionalSourceViewA*>(frames[0].get()), nullptr);
        EXPECT_EQ(frames[0]->Size(), Int2Pair(24, 24));
        // Index 0 is clear: a tile showing it would leave a hole in the map.
        std::set<uint8_t> used(frames[0]->Data().begin(), frames[0]->Data().end());
        // The set holds each palette index the tile uses once, so this line looks for a clear
        // pixel anywhere and the next counts distinct colours, not pixels.
        EXPECT_EQ(used.count(0), 0u);
        EXPECT_GE(used.size(), 3u) << "a face, its speckles and its border";
    }
}

// The sequences the world draws: every one of the ranger's in the classic
// facings, the buildings' with their damage and dust, all within the
// frames of their files.
TEST_F(FrontierSprites, TheRangersSequencesPickTheirFacingsThroughTheClassicTable) {
    std::map<std::string, std::vector<std::string>> names;
    // One look at the loaded sequences is enough, so calls after the first return at once.
    Match(1, 2, "passive", [&](SimulationWorld& world, int32_t call) {
        if (call != 1) return;
        const SequenceCache& sequences = Sequences(world);
        for (const std::string image : {"ranger", "dominion-hq", "covenant-factory", "sprite-airfield"}) {
            names[image] = sequences.SequenceNames(image);
            for (const std::string& name : names[image]) {
                SCOPED_TRACE(image + "." + name);
                const auto* sequence =
                    dynamic_cast<const TableFacedSequence*>(sequences.GetSequence(image, name).get());
                // Inside the lambda a failed ASSERT only leaves the observer: the remaining
                // sequences go unchecked, but the match runs on and the name checks below it still
                // happen.
                ASSERT_NE(sequence, nullptr) << "not made by the first game's sequence loader";
                // So "ranger.run" must use the facing table, while "ranger.icon", "ranger.fire-3"
                // and "dominion-hq.idle" must not; the comparison below fails in either direction.
                const bool classic = image == "ranger" && name != "icon" && !name.starts_with("fire-");
                EXPECT_EQ(sequence->UseFacingTable(), classic);
                if (!classic) continue;
                EXPECT_EQ(sequence->Facings(), 32);
                // The table's facings, not 32 even steps: 36 is the second
                // facing and 1010 wraps round to the first.
                for (const auto& [angle, facing] : std::vector<std::pair<int32_t, int32_t>>{
                         {0, 0}, {19, 0}, {20, 1}, {36, 1}, {52, 2}, {500, 16}, {1003, 31}, {1010, 0}})
                    EXPECT_EQ(sequence->QuantizeFacing(TurnAngle(angle)), facing) << angle;
            }
        }
    });
    // Comparing sets leaves the order of the names free, but an extra name fails as surely as a
    // missing one. If the observer never ran, the list is empty and fails too.
    EXPECT_EQ(std::set<std::string>(names["ranger"].begin(), names["ranger"].end()),
              (std::set<std::string>{"idle", "run", "kneel", "kneeling", "stand", "icon", "fire-0", "fire-1", "fire-2",
                                     "fire-3", "fire-4", "fire-5", "fire-6", "fire-7"}));
    // The headquarters and the factory have a "producing" sequence for their lights; the airfield
    // checked after them has the same names without it.
    for (const std::string image : {"dominion-hq", "covenant-factory"})
        EXPECT_EQ(std::set<std::string>(names[image].begin(), names[image].end()),
                  (std::set<std::string>{"idle", "icon", "make", "heavy-idle", "make-dust", "producing"}))
            << image;
    EXPECT_EQ(std::set<std::string>(names["sprite-airfield"].begin(), names["sprite-airfield"].end()),
              (std::set<std::string>{"idle", "icon", "make", "heavy-idle", "make-dust"}));
}

// Over a whole match the buildings the computers place rise once under
// their dust, from heavy damage on each stands in its damaged look, and
// the headquarters and factories light up while they produce.
TEST_F(FrontierSprites, ABuildingRisesUnderItsDustShowsItsHeavyDamageAndLightsUpWhileItProduces) {
    // Entities are remembered by ID and kinds by name, because the buildings themselves may be
    // gone before the match ends.
    std::set<uint32_t> rose;
    std::set<uint32_t> dusted;
    std::set<std::string> kindsDusted;
    int64_t heavyShown = 0;
    int64_t wrongLook = 0;
    std::string firstWrong;
    std::set<std::string> lit;
    int64_t wrongLights = 0;
    const Common::HeadlessMatchResult result = Match(3, std::nullopt, "", [&](SimulationWorld& world, int32_t) {
        for (auto [entity, lights] : world.Components().All<Common::ProductionOverlay>()) {
            // Dead or destroyed entities are passed over, so the last look of a building that has
            // just fallen is not judged.
            if (entity->IsDead() || entity->Destroyed()) continue;
            const auto* sequence = lights->Animation().CurrentSequence().get();
            // The lights must hold the "producing" sequence even while nothing is being built, and
            // having no sequence at all counts as wrong too. Only the next line asks whether the
            // building is at work.
            if (sequence == nullptr || sequence->Name() != "producing") wrongLights += 1;
            if (lights->IsProducing()) lit.insert(entity->Descriptor()->Name());
        }
        for (auto [entity, body] : world.Components().All<OverlayAnimation>()) {
            if (entity->IsDead() || entity->Destroyed()) continue;
            const std::string& shown = body->CurrentSequenceName();
            if (shown == "make") {
                rose.insert(entity->ID());
                // The dust need not show on each tick of the rise: one tick with it visible puts
                // the building in the set.
                if (body->OverlayVisible()) {
                    dusted.insert(entity->ID());
                    kindsDusted.insert(entity->Descriptor()->Name());
                }
                // A rising building is done with here, so its damage is not held against the
                // "make" look.
                continue;
            }
            // From state 8 upwards the body must show "heavy-idle", below that "idle"; at state 7
            // "heavy-idle" would count as a wrong look.
            const bool heavy = entity->DamageState() >= 8;
            if (heavy && shown == "heavy-idle") heavyShown += 1;
            if (shown != (heavy ? "heavy-idle" : "idle")) {
                // The counter goes up for each wrong look, but the text is kept only for the
                // first, so the failure message names where the trouble began.
                if (wrongLook++ == 0)
                    firstWrong = entity->Descriptor()->Name() + " shows " + shown + " at damage state " +
                                 std::to_string(entity->DamageState());
            }
            // The visibility test comes first, so the counter moves only when dust really shows.
            // The "make" case has already left the loop, which means any dust seen here is over a
            // finished building.
            if (body->OverlayVisible() && wrongLook++ == 0) firstWrong = "dust over a standing building";
        }
    });
    // Checked first, because the counts below mean little if the match itself did not succeed.
    ASSERT_TRUE(result.Succeeded());
    EXPECT_GE(rose.size(), 4u) << "the computers place buildings";
    // IDs enter the dusted set only where they also enter the other, so the two can differ only by
    // a building that rose without dust.
    EXPECT_EQ(dusted, rose) << "every building rises under its dust";
    EXPECT_GE(kindsDusted.size(), 2u);
    EXPECT_GT(heavyShown, 0) << "a building heavily damaged in the match";
    EXPECT_EQ(wrongLook, 0) << firstWrong;
    EXPECT_EQ(wrongLights, 0) << "the lights loop their own sequence";
    // The counts are 0 or 1 for each side, and one side's building having produced is enough.
    EXPECT_TRUE(lit.count("dominion-hq") + lit.count("covenant-hq") > 0) << "a headquarters builds";
    EXPECT_TRUE(lit.count("dominion-factory") + lit.count("covenant-factory") > 0) << "a factory builds";
}

// A ranger standing on grass kneels, then stays kneeling; one standing
// where the ground is not open (the ore of the map) keeps its standing
// look.
TEST_F(FrontierSprites, ARangerKneelsWhenItStandsStillOnOpenGround) {
    SimEntity* onGrass = nullptr;
    SimEntity* onOther = nullptr;
    std::vector<std::string> grassShown;
    std::set<std::string> otherShown;
    std::string grassTerrain;
    std::string otherTerrain;
    // Overwritten on each call after the first, so the value checked at the end is that of the
    // last tick.
    bool kneeling = false;
    Match(1, 80, "passive", [&](SimulationWorld& world, int32_t call) {
        if (call == 1) {
            std::optional<PackedCell> grass;
            std::optional<PackedCell> other;
            const GridMap& map = *world.Map();
            for (int32_t y = 2; y < 60 && !(grass && other); ++y)
                for (int32_t x = 2; x < 60; ++x) {
                    const PackedCell cell(x, y);
                    // The scan uses fixed bounds, so cells outside the map are dropped before
                    // their terrain is asked for.
                    if (!map.Contains(cell)) continue;
                    const std::string terrain = TerrainOf(world, cell);
                    // The first fitting cell is kept even though the row is scanned to its end.
                    // Here x and y must both be above 10, so (11, 11) is the earliest candidate,
                    // while the other terrain may lie anywhere in the scanned area.
                    if (!grass && terrain == "Plain" && x > 10 && y > 10) grass = cell;
                    // Beach is left out along with Plain, so the second ranger is sure to stand on
                    // some third terrain.
                    if (!other && terrain != "Plain" && terrain != "Beach") other = cell;
                }
            ASSERT_TRUE(grass.has_value());
            onGrass = Place(world, "ranger", "Multi0", *grass);
            // Read from where the ranger actually stands rather than from the cell asked for, so
            // the checks at the end also cover the placing.
            grassTerrain = TerrainOf(world, onGrass->Location());
            if (other) {
                onOther = Place(world, "ranger", "Multi0", *other);
                otherTerrain = TerrainOf(world, onOther->Location());
            }
            return;
        }
        // If no grass was found, the ASSERT above left only that one call; this keeps the later
        // calls from using a null ranger.
        if (onGrass == nullptr) return;
        kneeling = onGrass->Get<ConditionSequence>().Active();
        const std::string& shown = onGrass->Get<Common::BodyAnimation>().CurrentSequenceName();
        // Only changes are stored: kneel, kneel, kneeling, kneeling becomes {"kneel", "kneeling"}.
        // Getting up and kneeling again would therefore lengthen the list and fail the exact
        // comparison below.
        if (grassShown.empty() || grassShown.back() != shown) grassShown.push_back(shown);
        if (onOther != nullptr) otherShown.insert(onOther->Get<Common::BodyAnimation>().CurrentSequenceName());
    });
    // The world and its entities are gone with the match: only what was
    // seen is looked at.
    ASSERT_FALSE(grassTerrain.empty());
    EXPECT_EQ(grassTerrain, "Plain");
    EXPECT_TRUE(kneeling);
    EXPECT_EQ(grassShown, (std::vector<std::string>{"kneel", "kneeling"}));
    ASSERT_FALSE(otherTerrain.empty()) << "Duel has ground that is not open";
    EXPECT_NE(otherTerrain, "Plain");
    EXPECT_NE(otherTerrain, "Beach");
    // The set covers all the calls after the placing, so a single tick in another look would add a
    // second name.
    EXPECT_EQ(otherShown, (std::set<std::string>{"idle"}));
}

// A kneeling ranger sent a few cells on stands up and runs, and kneels
// again where it stops.
TEST_F(FrontierSprites, AKneelingRangerSentOnRunsAndKneelsAgainWhereItStops) {
    // The ranger has the calls before this one to settle into its kneel; ordering it earlier could
    // catch it still going down.
    constexpr int32_t OrderAt = 40;
    SimEntity* ranger = nullptr;
    std::optional<PackedCell> to;
    std::vector<std::string> shown;
    bool kneelingBefore = false;
    bool arrived = false;
    Match(1, 300, "passive", [&](SimulationWorld& world, int32_t call) {
        if (call == 1) {
            // Five cells of grass in a row, away from the bases.
            for (int32_t y = 12; y < 36 && !to; ++y)
                for (int32_t x = 12; x < 30 && !to; ++x) {
                    // The row runs from x to x + 4, and both loops stop once a target is set. If
                    // the first open row starts at (12, 12), the ranger is placed there and sent
                    // to (16, 12).
                    bool open = true;
                    for (int32_t k = 0; k < 5; ++k) open &= TerrainOf(world, PackedCell(x + k, y)) == "Plain";
                    if (!open) continue;
                    ranger = Place(world, "ranger", "Multi0", PackedCell(x, y));
                    to = PackedCell(x + 4, y);
                }
            return;
        }
        // No ranger means no row was found; the ASSERT on the target after the match reports that.
        if (ranger == nullptr) return;
        if (call == OrderAt) {
            // Sampled before the move is queued, so the order itself cannot affect the answer.
            kneelingBefore = ranger->Get<Common::BodyAnimation>().CurrentSequenceName() == "kneeling";
            ranger->QueueAction(false, ranger->Get<Common::GroundMover>().MoveTo(*to, 0, nullptr, false, std::nullopt));
        }
        // Looks from before the order are not recorded, so the first kneel cannot stand in for the
        // one expected at the end.
        if (call < OrderAt) return;
        const std::string& now = ranger->Get<Common::BodyAnimation>().CurrentSequenceName();
        if (shown.empty() || shown.back() != now) shown.push_back(now);
        // Set anew on each call rather than latched: the ranger must still be on the target cell
        // at the last tick, not just have crossed it.
        arrived = ranger->Location() == *to;
    });
    ASSERT_TRUE(to.has_value()) << "Duel has five cells of grass in a row";
    EXPECT_TRUE(kneelingBefore);
    EXPECT_TRUE(arrived);
    // The run may come anywhere in the list, which leaves the looks between kneeling and running
    // free.
    EXPECT_NE(std::find(shown.begin(), shown.end(), "run"), shown.end()) << ::testing::PrintToString(shown);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), "kneeling") << ::testing::PrintToString(shown);
}

// A shot in each eighth of a turn flashes at the ranger's muzzle, each
// from its own sequence, and the flash is gone a few ticks later.
TEST_F(FrontierSprites, ARangersShotFlashesAtItsMuzzleInTheShotsDirection) {
    std::vector<std::string> flashes;
    std::vector<bool> shown;
    bool goneAfter = false;
    SimEntity* ranger = nullptr;
    // Eight calls fire one shot each, and the four that remain give the last flash time to end.
    Match(1, 12, "passive", [&](SimulationWorld& world, int32_t call) {
        if (call == 1) ranger = Place(world, "ranger", "Multi0", PackedCell(12, 12));
        EventOverlayAnimation& overlay = ranger->Get<EventOverlayAnimation>();
        if (call <= 8) {
            // Call 1 gives angle 0, call 3 gives 256 and call 8 gives 896: eight steps of 128 make
            // one turn of 1024.
            const TurnAngle shot((call - 1) * 128);
            overlay.ShotComing(shot);
            // Read in the same call as the shot, before another tick passes. The flash of the shot
            // before may still be showing, so each shot has to switch the overlay to its own
            // sequence.
            shown.push_back(overlay.Visible());
            // A missing sequence is stored as an empty name, which then shows up as a mismatch in
            // the list instead of a null dereference.
            flashes.push_back(overlay.Overlay().CurrentSequence() == nullptr
                                  ? std::string()
                                  : std::string(overlay.Overlay().CurrentSequence()->Name()));
        }
        if (call == 12) goneAfter = !overlay.Visible();
    });
    EXPECT_EQ(flashes, (std::vector<std::string>{"fire-0", "fire-1", "fire-2", "fire-3", "fire-4", "fire-5", "fire-6",
                                                 "fire-7"}));
    EXPECT_EQ(shown, std::vector<bool>(8, true));
    EXPECT_TRUE(goneAfter) << "two frames of 40 ms, over after four ticks";
}

} // namespace FrontierSpritesTests
} // namespace Veltor::Tesk

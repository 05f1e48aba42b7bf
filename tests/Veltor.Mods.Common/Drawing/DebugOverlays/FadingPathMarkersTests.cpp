// The fading path marks: their alphas over a path and over its lifetime,
// pauses, passes that stop early, and the settings refused at load.

#include "Veltor.Mods.Common/DrawItems/CellMarkerDrawItem.h"
#include "Veltor.Mods.Common/Drawing/DebugOverlays/FadingPathMarkers.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Support/Errors.h"

#include "../../Helpers/RulesWorld.h"
#include "../../Helpers/StandIns.h"

#include <gtest/gtest.h>

#include <vector>

namespace Veltor::Common {
namespace FadingPathMarkersTests {

// Members are destroyed before the base class and in reverse order, so markers goes while both
// config and the world it was given still exist.
struct MarkersWorld : Testing::RulesWorld {
    explicit MarkersWorld(int32_t lifetime = 25) {
        // Set before markers is built from config below.
        config.MarkerLifetime = lifetime;
        Start();
        markers = std::make_unique<FadingPathMarkers>(config, World());
    }
    // One whole drawing pass.
    std::vector<const CellMarkerDrawItem*> Pass() {
        // kept owns the items behind the returned pointers, so a new pass invalidates the pointers
        // of the one before.
        kept.clear();
        for (const RenderablePtr& item : markers->Render()) kept.push_back(item);
        return Typed();
    }
    // A pass that stops after count marks.
    std::vector<const CellMarkerDrawItem*> PartialPass(std::size_t count) {
        kept.clear();
        Generator<RenderablePtr> pass = markers->Render();
        for (const RenderablePtr& item : pass) {
            // The check runs when the generator has already produced the next mark. Stopping after
            // 4 therefore means that a fifth was made and thrown away.
            if (kept.size() == count) break;
            kept.push_back(item);
        }
        return Typed();
    }
    std::vector<const CellMarkerDrawItem*> Typed() const {
        std::vector<const CellMarkerDrawItem*> marks;
        // Casting to a reference throws std::bad_cast for an item of another type, so no null
        // pointer can get into the list.
        for (const RenderablePtr& item : kept) marks.push_back(&dynamic_cast<const CellMarkerDrawItem&>(*item));
        return marks;
    }
    static std::vector<uint32_t> Alphas(const std::vector<const CellMarkerDrawItem*>& marks) {
        std::vector<uint32_t> alphas;
        for (const CellMarkerDrawItem* mark : marks) alphas.push_back(mark->Colour().ToArgb() >> 24);
        return alphas;
    }

    FadingPathMarkersConfig config;
    std::unique_ptr<FadingPathMarkers> markers;
    RenderableList kept;
};

// Gives the row (1, 2), (2, 2) and so on, so that step i of a path, counted from 1, lies at x = i.
std::vector<PackedCell> Cells(int32_t count) {
    std::vector<PackedCell> cells;
    for (int32_t i = 0; i < count; ++i) cells.push_back(PackedCell(1 + i, 2));
    return cells;
}

TEST(FadingPathMarkers, StepsFadeFromTheFirstCellAndTheEndMarkIsTheLastCell) {
    MarkersWorld w;
    const Object* owner = w.World().WorldEntity()->GetOrDefault<Testing::ListIndex>();
    w.markers->AddPath(owner, 7, Cells(5), ArgbColor(0x40112233u));
    const auto marks = w.Pass();
    ASSERT_EQ(marks.size(), 6u);
    // The end mark comes first, at full strength. The steps then lose a fifth each: 255, 255 * 4 /
    // 5 = 204, down to 255 / 5 = 51. Cell (5, 2) thus carries two marks, and the 0x40 alpha of the
    // given colour plays no part.
    EXPECT_EQ(MarkersWorld::Alphas(marks), (std::vector<uint32_t>{255, 255, 204, 153, 102, 51}));
    EXPECT_FALSE(marks[0]->Step());
    EXPECT_EQ(marks[0]->Cell(), PackedCell(5, 2));
    for (std::size_t i = 1; i < marks.size(); ++i) {
        EXPECT_TRUE(marks[i]->Step());
        EXPECT_EQ(marks[i]->Cell(), PackedCell(static_cast<int32_t>(i), 2));
    }
    for (const CellMarkerDrawItem* mark : marks) {
        EXPECT_EQ(mark->Colour().ToArgb() & 0xFFFFFFu, 0x112233u) << "only the colour's red, green and blue";
        EXPECT_EQ(mark->Owner(), owner);
        EXPECT_EQ(mark->OwnerValue(), 7);
        EXPECT_EQ(mark->Width(), 1);
        EXPECT_EQ(mark->Position(), w.World().Map()->CellCentre(mark->Cell()));
    }
}

TEST(FadingPathMarkers, APathFadesOverItsLifetimeOfDrawnFramesAndIsThenDropped) {
    MarkersWorld w;
    w.markers->AddPath(nullptr, 0, Cells(1), ArgbColor(0xFFFF0000u));
    std::vector<uint32_t> endAlphas;
    // With n frames left the end mark has alpha 255 * n / 25, cut to a whole number: 255 for 25,
    // 244.8 to 244 for 24, and 10.2 to 10 for the last frame.
    for (int32_t frame = 0; frame < 25; ++frame) {
        const auto marks = w.Pass();
        ASSERT_EQ(marks.size(), 2u) << frame;
        endAlphas.push_back(MarkersWorld::Alphas(marks)[0]);
    }
    EXPECT_EQ(endAlphas.front(), 255u);
    EXPECT_EQ(endAlphas[1], 244u);
    EXPECT_EQ(endAlphas.back(), 10u);
    // The pass that draws the last frame also drops the path; no further pass is needed to clear
    // it.
    EXPECT_TRUE(w.markers->Paths().empty());
    EXPECT_TRUE(w.Pass().empty());
}

TEST(FadingPathMarkers, PausedFramesRepeatTheAlphaAndCountNothing) {
    MarkersWorld w(2);
    w.markers->AddPath(nullptr, 0, Cells(2), ArgbColor(0xFF00FF00u));
    // While paused, each pass draws the path with its full 2 frames left. The two steps have
    // alphas 255 and 255 / 2 = 127.
    w.World().SetPaused(true);
    for (int32_t frame = 0; frame < 3; ++frame)
        EXPECT_EQ(MarkersWorld::Alphas(w.Pass()), (std::vector<uint32_t>{255, 255, 127})) << frame;
    ASSERT_EQ(w.markers->Paths().size(), 1u);
    EXPECT_EQ(w.markers->Paths()[0].Remaining, 2);
    w.World().SetPaused(false);
    // Drawn with 2 frames left and counted down to 1, so the pass after it shows half of each
    // alpha.
    w.Pass();
    EXPECT_EQ(MarkersWorld::Alphas(w.Pass()), (std::vector<uint32_t>{127, 127, 63}));
    EXPECT_TRUE(w.markers->Paths().empty());
}

TEST(FadingPathMarkers, APassStoppedEarlyCountsDownOnlyThePathsItPassedAndDropsNone) {
    MarkersWorld w(1);
    w.markers->AddPath(nullptr, 1, Cells(2), ArgbColor(0xFF0000FFu));
    w.markers->AddPath(nullptr, 2, Cells(3), ArgbColor(0xFF0000FFu));
    // The first path's three marks and the second's end mark.
    EXPECT_EQ(w.PartialPass(4).size(), 4u);
    ASSERT_EQ(w.markers->Paths().size(), 2u);
    EXPECT_EQ(w.markers->Paths()[0].Remaining, 0);
    EXPECT_EQ(w.markers->Paths()[1].Remaining, 1);

    // The next whole pass draws the spent path at alpha 0 and drops both.
    const auto marks = w.Pass();
    // The second path has three cells and its full lifetime left, hence 255 for the end mark and
    // steps of 255, 170 and 85.
    EXPECT_EQ(MarkersWorld::Alphas(marks), (std::vector<uint32_t>{0, 0, 0, 255, 255, 170, 85}));
    EXPECT_TRUE(w.markers->Paths().empty());
}

TEST(FadingPathMarkers, APathWithoutCellsIsIgnored) {
    MarkersWorld w;
    w.markers->AddPath(nullptr, 0, {}, ArgbColor(0xFFFFFFFFu));
    // Without a last cell there is no place for an end mark. The path is turned away when it is
    // added, not when it is drawn.
    EXPECT_TRUE(w.markers->Paths().empty());
    EXPECT_TRUE(w.Pass().empty());
}

TEST(FadingPathMarkers, ALifetimeBelowOneIsRefusedAtLoad) {
    const RuleSetHookOwner owner{"world"};
    const Testing::AnyRuleSet none;
    for (const auto& [lifetime, valid] :
         std::vector<std::pair<int32_t, bool>>{{1, true}, {25, true}, {0, false}, {-4, false}}) {
        // The alpha is a share of the lifetime, so 1 is the smallest value with a meaning: a path
        // drawn for a single frame at full strength.
        FadingPathMarkersConfig config;
        config.MarkerLifetime = lifetime;
        if (valid)
            EXPECT_NO_THROW(config.RuleSetLoaded(*none, owner)) << lifetime;
        else
            EXPECT_THROW(config.RuleSetLoaded(*none, owner), ContentError) << lifetime;
    }
}

} // namespace FadingPathMarkersTests
} // namespace Veltor::Common

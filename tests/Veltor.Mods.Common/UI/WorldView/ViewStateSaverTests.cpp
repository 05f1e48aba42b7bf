/*
 * Checks that a participant's saver stores the view centre, and where it applies the viewed
 * participant, and puts them back from text entries. Build makes a world with participants "a" and
 * "b", gives each entity a saver, wraps the world in a renderer and then tells both savers that
 * the world is shown. The tests save through one saver, change the view, restore, and compare.
 * Malformed entries must throw without altering the view or the viewing participant.
 */
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/Presentation/Viewport.h"
#include "Veltor.Game/Presentation/WorldRenderTarget.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Settings/GraphicsSettings.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/ViewSizeDefaults.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/UI/WorldView/ViewStateSaver.h"

#include "Veltor.Game/Graphics/RendererFixture.h"
#include "Veltor.Mods.Common/Terrain/TerrainFixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace ViewStateSaverTests {

using Veltor::Testing::ReadTileSet;
using Veltor::Testing::TileSetText;

// The tabs carry the nesting of the keys. The image name must match the frame that Build adds to
// the content.
constexpr const char* Templates = "\tGrass:\n\t\tTemplateId: 1\n\t\tTemplateSize: 1,1\n\t\tImages: grass.png\n"
                                  "\t\tTileEntries:\n\t\t\t0: Plain\n";

struct Target final : WorldRenderTarget {
    Int2Pair WindowSize() const override { return {640, 480}; }
    void ResizeWorldBuffer(Int2Pair) override {}
};

// A shown 16 x 16 world whose participants "a" and "b" each carry a saver.
class ViewStateSaverTest : public Veltor::Testing::RendererTest {
protected:
    // Called at the start of a test rather than by the framework, because the test chooses whether
    // there is a local participant. Until it has run, a, b and presenter are null.
    void Build(bool withLocal) {
        RendererTest::SetUp();
        MakeRenderer();
        content = std::make_unique<Veltor::Testing::TerrainContent>(ReadTileSet(TileSetText(Templates)));
        content->frames.Add("grass.png", 1, Int2Pair(60, 30), {0xFF00FF00u});
        content->ServeImages();
        auto world = std::make_unique<SimulationWorld>(Veltor::Testing::LoadTestMap(*content, 16, 16, "0,0,16,16"),
                                                       nullptr, WorldKind::Match);
        // The reference stays good after the unique_ptr is moved into the renderer, since only
        // ownership moves and not the world.
        SimulationWorld& w = *world;
        std::vector<std::unique_ptr<ParticipantObject>> all;
        for (const char* name : {"a", "b"}) {
            ParticipantSetup setup;
            setup.InternalName = name;
            all.push_back(std::make_unique<ParticipantObject>(w, setup));
        }
        // Taken before the vector is moved into the world, which owns the participants from then
        // on.
        a = all[0].get();
        b = all[1].get();
        // With withLocal, "a" is the local participant; otherwise there is none.
        w.SetParticipants(std::move(all), withLocal ? a : nullptr);
        for (ParticipantObject* p : {a, b}) {
            std::vector<std::unique_ptr<Object>> parts;
            parts.push_back(std::make_unique<ViewStateSaver>());
            p->BuildParticipantEntity(std::move(parts));
        }
        presenter = std::make_unique<WorldRenderer>(std::move(world), target, viewportSettings, graphics);
        // This can only come last: it needs both the finished entities and the renderer, and it
        // gives the savers their view.
        for (ParticipantObject* p : {a, b}) Saver(p).WorldShown(presenter->World(), *presenter);
    }
    void TearDown() override {
        // The null check covers a test that stopped before Build had made the renderer. The
        // renderer goes before the base fixture is torn down.
        if (presenter != nullptr) presenter->Dispose();
        presenter.reset();
        RendererTest::TearDown();
    }
    static ViewStateSaver& Saver(ParticipantObject* p) { return p->ParticipantEntity()->Get<ViewStateSaver>(); }
    static TextEntry Entry(std::string_view key, std::string value) {
        return TextEntry(SharedText(key), TextNode(SharedText(value)), SharedText());
    }
    Viewport& View() { return presenter->Viewport(); }

    std::unique_ptr<Veltor::Testing::TerrainContent> content;
    Target target;
    ViewSizeDefaults viewportSettings;
    GraphicsSettings graphics;
    std::unique_ptr<WorldRenderer> presenter;
    ParticipantObject* a = nullptr;
    ParticipantObject* b = nullptr;
};

TEST_F(ViewStateSaverTest, OnlyTheLocalParticipantSavesAndTheCentreComesBack) {
    Build(true);
    EXPECT_EQ(Saver(a).View(), &View());
    // Having no entries at all is different from an empty list: a saver that is not in charge
    // returns no value.
    EXPECT_FALSE(Saver(b).SaveState(*b->ParticipantEntity()).has_value());
    View().CentreOn(Int3Position(5120, 6144, 0));
    // Read back from the view instead of reusing the argument, so any adjustment made by CentreOn
    // does not upset the comparison.
    const Int3Position saved = View().CentrePosition();
    const auto entries = Saver(a).SaveState(*a->ParticipantEntity());
    ASSERT_TRUE(entries.has_value());
    ASSERT_EQ(entries->size(), 1u); // a local participant views itself
    EXPECT_EQ((*entries)[0].Key().View(), ViewStateSaver::CentreKey);

    // Moves the view away first; otherwise a restore that did nothing would pass.
    View().CentreOn(Int3Position(1024, 1024, 0));
    Saver(a).RestoreState(*a->ParticipantEntity(), *entries);
    EXPECT_EQ(View().CentrePosition(), saved);
}

TEST_F(ViewStateSaverTest, WithoutALocalParticipantTheViewedParticipantIsSavedToo) {
    Build(false);
    presenter->World().SetViewingParticipant(b);
    // Being viewed does not make "b" the one that saves; "a" does it for both.
    EXPECT_FALSE(Saver(b).SaveState(*b->ParticipantEntity()).has_value());
    const auto entries = Saver(a).SaveState(*a->ParticipantEntity());
    ASSERT_TRUE(entries.has_value());
    ASSERT_EQ(entries->size(), 2u);
    // The order is fixed: the centre comes first and the viewed participant second.
    EXPECT_EQ((*entries)[1].Key().View(), ViewStateSaver::ViewedParticipantKey);

    // Switches to the other participant so that the restore has something to bring back.
    presenter->World().SetViewingParticipant(a);
    Saver(a).RestoreState(*a->ParticipantEntity(), *entries);
    EXPECT_EQ(presenter->World().ViewingParticipant(), b);
}

TEST_F(ViewStateSaverTest, AnEntryThatDoesNotParseIsAFormatErrorAndChangesNothing) {
    Build(false);
    View().CentreOn(Int3Position(4096, 4096, 0));
    const Int3Position before = View().CentrePosition();
    presenter->World().SetViewingParticipant(a);
    // A valid ID, for a participant other than the one being viewed, so that applying it would be
    // noticed.
    const std::string goodId = std::to_string(b->ParticipantEntity()->ID());
    // Empty, too few parts, too many parts, not a number, and a number beyond the 32-bit range,
    // whose maximum is 2147483647.
    for (const std::string& bad : {std::string(""), std::string("1,2"), std::string("1,2,3,4"), std::string("x,1,2"),
                                   std::string("1, 2 ,99999999999")}) {
        // The good entry stands before the bad one on purpose: a restore that applied entries as
        // it read them would have switched the viewer before failing. Parsing has to be finished
        // before anything is changed.
        const std::vector<TextEntry> entries = {Entry(ViewStateSaver::ViewedParticipantKey, goodId),
                                                Entry(ViewStateSaver::CentreKey, bad)};
        EXPECT_THROW(Saver(a).RestoreState(*a->ParticipantEntity(), entries), FormatError) << bad;
        EXPECT_EQ(View().CentrePosition(), before);
        EXPECT_EQ(presenter->World().ViewingParticipant(), a);
    }
    // A minus sign, trailing letters and empty text are format errors, unlike a well-formed ID
    // that matches nobody.
    for (const std::string& bad : {std::string("-1"), std::string("12a"), std::string("")}) {
        const std::vector<TextEntry> entries = {Entry(ViewStateSaver::ViewedParticipantKey, bad)};
        EXPECT_THROW(Saver(a).RestoreState(*a->ParticipantEntity(), entries), FormatError) << bad;
    }
    // An ID that names no participant's entity leaves the viewer alone.
    Saver(a).RestoreState(*a->ParticipantEntity(),
                          std::vector<TextEntry>{Entry(ViewStateSaver::ViewedParticipantKey, "4000000")});
    EXPECT_EQ(presenter->World().ViewingParticipant(), a);
}

} // namespace ViewStateSaverTests
} // namespace Veltor::Common

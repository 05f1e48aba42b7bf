/*
 * Exercises cursors from their YAML definitions to what the window shows or the sprite batch
 * draws. A CursorSet reads the definitions and frame files, and a CursorManager built on it packs
 * the frames onto a sheet and asks the window for a hardware copy of each. Where no hardware
 * cursor can be shown, Render adds a quad instead, which the tests see as four more vertices. A
 * recording window counts requests and disposals, so a cursor that is not released shows up.
 */
#include "Veltor.Game/Graphics/Interface/CursorManager.h"

#include "Veltor.Game/Graphics/Interface/CursorSequence.h"
#include "Veltor.Game/Graphics/Interface/CursorSet.h"
#include "Veltor.Game/Graphics/GraphicsCachesLambdas.h"
#include "Veltor.Game/Graphics/Sprites/SpriteFrame.h"
#include "Veltor.Game/Graphics/GraphicsCaches.h"
#include "Veltor.Game/Graphics/Rendering/SpriteBatch.h"
#include "Veltor.Game/Settings/GraphicsSettings.h"
#include "Veltor.Game/Support/Errors.h"

#include "Veltor.Game/Graphics/RendererFixture.h"
#include "TestSupport/CapturedLog.h"
#include "TestSupport/Graphics/TestFrames.h"

#include <gtest/gtest.h>

namespace Veltor {
namespace CursorManagerTests {

// The order matters: the window is asked for cursors in the order they are defined here, so
// request 0 is "default" and request 5 is "hand". "spin" takes all frames of its file, "still" the
// last one, and "none" starts at the end with no frames at all.
constexpr const char* Cursors = "Cursors:\n"
                                "    arrow.frames:\n"
                                "        default:\n"
                                "    wide.frames:\n"
                                "        wide:\n"
                                "            X: 2\n"
                                "            Y: 1\n"
                                "    anim.frames:\n"
                                "        spin:\n"
                                "            Length: *\n"
                                "        still:\n"
                                "            Start: 1\n"
                                "        none:\n"
                                "            Start: 2\n"
                                "            Length: 0\n"
                                "    indexed.frames: cursorpal\n"
                                "        hand:\n";

// Holds the content, palette and settings as members, because the objects under test are given
// them by reference or address and the tests change them while a manager is alive.
class CursorManagerTest : public Testing::RendererTest {
protected:
    void SetUp() override {
        Testing::RendererTest::SetUp();
        // After the heading, each line is one frame and begins with its width and height;
        // anim.frames has two of them.
        content.files.Set("arrow.frames", "frames\n13 5 1\n");
        content.files.Set("wide.frames", "frames\n16 8 1\n");
        content.files.Set("anim.frames", "frames\n4 4 1\n4 4 1\n");
        content.files.Set("indexed.frames", "frames\n2 2 0\n");
        content.files.Set("cursors.yaml", Cursors);
        content.cursorFiles = {"cursors.yaml"};
        content.palettes["cursorpal"] = &palette;
        renderer = &MakeRenderer();
    }

    std::unique_ptr<CursorManager> MakeManager() {
        // The set stays in the fixture so that a test can look up sequences beside the manager;
        // calling this again replaces it.
        set = std::make_unique<CursorSet>(content);
        return std::make_unique<CursorManager>(*set, 256, settings, &Window());
    }

    // Returns the message so that tests can look for the names in it. Exceptions that do not
    // derive from Error pass through and fail the test, and "no error" contains none of the texts
    // searched for.
    static std::string ErrorOf(const std::function<void()>& call) {
        try {
            call();
        } catch (const Error& error) {
            return error.what();
        }
        return "no error";
    }

    Testing::TestGraphicsContent content;
    Testing::TestPalette palette;
    GraphicsSettings settings;
    std::unique_ptr<CursorSet> set;
    QuadBatchRenderer* renderer = nullptr;
};

TEST_F(CursorManagerTest, TallestDefinitionsGoOntoTheSheetFirst) {
    auto manager = MakeManager();
    auto key = [&](const char* name) {
        const CursorSequence& sequence = set->GetSequence(name);
        std::string text = name;
        // The key holds the address of the name, so the local string has to live until the call
        // returns.
        return GraphicsCachesLambdas::HeightKey({&text, &sequence});
    };
    EXPECT_EQ(key("default"), 5);
    EXPECT_EQ(key("wide"), 8);
    EXPECT_EQ(key("spin"), 4);
    // A sequence without frames has no height and sorts with 0.
    EXPECT_EQ(key("none"), 0);
    // The 8 pixel high cursor is the first on the sheet, the 5 pixel one next.
    const CursorManager::Entry* wide = manager->Find("wide");
    const CursorManager::Entry* arrow = manager->Find("default");
    ASSERT_NE(wide, nullptr);
    ASSERT_NE(arrow, nullptr);
    // "default" is defined first, so a smaller X for "wide" comes from the sorting; the equal Y
    // shows that both share a row.
    EXPECT_LT(wide->Sprites.at(0)->Bounds().X, arrow->Sprites.at(0)->Bounds().X);
    EXPECT_EQ(wide->Sprites.at(0)->Bounds().Y, arrow->Sprites.at(0)->Bounds().Y);
}

TEST_F(CursorManagerTest, BoundsArePaddedToMultiplesOfEight) {
    auto manager = MakeManager();
    const CursorManager::Entry* arrow = manager->Find("default");
    ASSERT_NE(arrow, nullptr);
    // A 13 x 5 frame centred on the hotspot: (-6, -2) to (7, 3).
    EXPECT_EQ(arrow->BoundsOrigin, Int2Pair(-6, -2));
    EXPECT_EQ(arrow->BoundsSize, Int2Pair(13, 5));
    EXPECT_EQ(arrow->PaddedWidth, 16);
    EXPECT_EQ(arrow->PaddedHeight, 8);
    const CursorManager::Entry* wide = manager->Find("wide");
    // The hotspot (2, 1) is subtracted from the centred corner: (-8 - 2, -4 - 1).
    EXPECT_EQ(wide->BoundsOrigin, Int2Pair(-10, -5));
    EXPECT_EQ(wide->BoundsSize, Int2Pair(16, 8));
    // A size that is already a multiple of eight is not padded further.
    EXPECT_EQ(wide->PaddedWidth, 16);
    EXPECT_EQ(wide->PaddedHeight, 8);
    EXPECT_EQ(manager->Find("spin")->Count, 2);
    // Without a Length, the sequence has a single frame although its file has two.
    EXPECT_EQ(manager->Find("still")->Count, 1);
}

TEST_F(CursorManagerTest, AnimatedCursorsStepOnTicksThreeFiveSeven) {
    auto manager = MakeManager();
    // With two frames a single step always changes Frame(), so the loop notices each one.
    manager->SetCursor("spin");
    std::vector<int32_t> changes;
    int32_t last = manager->Frame();
    for (int32_t tick = 1; tick <= 8; ++tick) {
        manager->Tick();
        if (manager->Frame() != last) changes.push_back(tick);
        last = manager->Frame();
    }
    // The first step takes three ticks and the later ones two each.
    EXPECT_EQ(changes, (std::vector<int32_t>{3, 5, 7}));
    manager->SetCursor("still");
    for (int32_t tick = 1; tick <= 8; ++tick) manager->Tick();
    EXPECT_EQ(manager->Frame(), 0);
    manager->SetCursor("nothing");
    // An unknown name clears the current cursor without an error. A known cursor with no frames is
    // different: selecting it raises, as checked last.
    EXPECT_EQ(manager->Current(), nullptr);
    manager->SetCursor("spin");
    EXPECT_THROW(manager->SetCursor("none"), DivideByZeroError);
}

TEST_F(CursorManagerTest, HardwareCursorsArePaddedCopiesShownUnlessLocked) {
    // Set before the manager is made, because its constructor already asks for the hardware
    // cursors.
    Window().acceptCursors = true;
    auto manager = MakeManager();
    // One per frame of every cursor: 1 + 1 + 2 + 1 + 0 + 1.
    ASSERT_EQ(Window().cursorRequests.size(), 6u);
    const auto& arrow = Window().cursorRequests[0];
    EXPECT_EQ(arrow.Size, Int2Pair(16, 8));
    // The hotspot is measured from the top-left of the image, so it is the bounds origin (-6, -2)
    // with its signs turned.
    EXPECT_EQ(arrow.Hotspot, Int2Pair(6, 2));
    EXPECT_FALSE(arrow.DoubleSize);
    ASSERT_EQ(arrow.Pixels.size(), 16u * 8 * 4);
    // The frame's alpha (1) fills 13 x 5 pixels from the top-left; the padding is clear.
    for (int32_t y = 0; y < 8; ++y)
        for (int32_t x = 0; x < 16; ++x)
            EXPECT_EQ(arrow.Pixels[static_cast<std::size_t>((y * 16 + x) * 4 + 3)], x < 13 && y < 5 ? 1 : 0)
                << x << "," << y;
    // Palette index 1 is 0xFF000001, in sheet byte order.
    const auto& hand = Window().cursorRequests[5];
    EXPECT_EQ(std::vector<uint8_t>(hand.Pixels.begin(), hand.Pixels.begin() + 4),
              (std::vector<uint8_t>{1, 0, 0, 0xFF}));

    manager->SetCursor("default");
    EXPECT_NE(Window().shownCursor, nullptr);
    EXPECT_EQ(Window().shownCursor, manager->ShownHardwareCursor());
    int32_t before = renderer->ScreenBatch().VertexCount();
    manager->Render(*renderer, {5, 5});
    // While the window shows the cursor itself, Render must add nothing, or there would be two
    // cursors on the screen.
    EXPECT_EQ(renderer->ScreenBatch().VertexCount(), before);
    manager->Lock({3, 4});
    EXPECT_TRUE(Window().pointerLocked);
    // Locking the pointer takes the hardware cursor away, so the next Render draws the same cursor
    // as one quad; Unlock brings the hardware one back.
    EXPECT_EQ(Window().shownCursor, nullptr);
    manager->Render(*renderer, {5, 5});
    EXPECT_EQ(renderer->ScreenBatch().VertexCount(), before + 4);
    manager->Unlock();
    EXPECT_FALSE(Window().pointerLocked);
    EXPECT_NE(Window().shownCursor, nullptr);

    settings.CursorDouble = true;
    // The changed setting is noticed on a tick: six doubled cursors are requested, the six old
    // ones disposed, and the selected cursor shown again without another SetCursor.
    manager->Tick();
    ASSERT_EQ(Window().cursorRequests.size(), 12u);
    EXPECT_TRUE(Window().cursorRequests.back().DoubleSize);
    EXPECT_EQ(Window().disposedCursors, 6);
    EXPECT_NE(Window().shownCursor, nullptr);
    manager->Dispose();
    // Dispose releases the second six as well, so requests and disposals are both 12.
    EXPECT_EQ(Window().disposedCursors, 12);
    EXPECT_EQ(Window().shownCursor, nullptr);
}

TEST_F(CursorManagerTest, RefusedOrDisabledHardwareCursorsAreDrawnInSoftware) {
    Testing::CapturedLog log;
    auto manager = MakeManager();
    // The window refuses cursors here because acceptCursors is left as it is. Each refusal writes
    // one log line and the manager is still usable.
    EXPECT_EQ(Window().cursorRequests.size(), 6u);
    EXPECT_EQ(log.Lines().size(), 6u);
    EXPECT_NE(log.Lines()[0].find("'default'"), std::string::npos);
    manager->SetCursor("default");
    EXPECT_EQ(Window().shownCursor, nullptr);
    int32_t before = renderer->ScreenBatch().VertexCount();
    manager->Render(*renderer, {5, 5});
    EXPECT_EQ(renderer->ScreenBatch().VertexCount(), before + 4);

    settings.DisableHardwareCursors = true;
    Window().acceptCursors = true;
    auto software = MakeManager();
    // The count stays at 6: with the setting on, the window is not even asked, although it would
    // accept now.
    EXPECT_EQ(Window().cursorRequests.size(), 6u);
}

TEST_F(CursorManagerTest, BadDefinitionsNameTheCursor) {
    content.palettes.clear();
    // Without its palette the indexed cursor cannot be made, and the error has to say which cursor
    // needed it.
    EXPECT_NE(ErrorOf([&] { MakeManager(); }).find("'hand'"), std::string::npos);

    // Overwrites the shared definition file, so each text replaces the one before it and stays in
    // place afterwards.
    auto setWith = [&](const std::string& text) {
        content.files.Set("cursors.yaml", text);
        return ErrorOf([&] { CursorSet cursors(content); });
    };
    // The file has two frames, so a start of 3 lies beyond them, as does the length of 3 below;
    // the message names both the cursor and the bad key.
    std::string start = setWith("Cursors:\n    anim.frames:\n        late:\n            Start: 3\n");
    EXPECT_NE(start.find("'late'"), std::string::npos) << start;
    EXPECT_NE(start.find("Start"), std::string::npos) << start;
    std::string length = setWith("Cursors:\n    anim.frames:\n        long:\n            Length: 3\n");
    EXPECT_NE(length.find("'long'"), std::string::npos) << length;
    EXPECT_NE(length.find("Length"), std::string::npos) << length;
    std::string word = setWith("Cursors:\n    anim.frames:\n        odd:\n            End: two\n");
    EXPECT_NE(word.find("End"), std::string::npos) << word;
    EXPECT_NE(setWith("Pointers:\n").find("'Cursors'"), std::string::npos);
    // Content that lists no cursor files has none, and no error.
    std::vector<std::string> listed = content.cursorFiles;
    content.cursorFiles.clear();
    EXPECT_FALSE(CursorSet(content).HasSequence("hand"));
    content.cursorFiles = listed;
    // Names are unique over the whole file, so the same one under two different frame files is
    // refused.
    std::string twice = setWith("Cursors:\n    anim.frames:\n        a:\n    wide.frames:\n        a:\n");
    EXPECT_NE(twice.find("twice"), std::string::npos) << twice;

    // The whole file is compared with the length: Start 1 + Length 2 of two frames gives one.
    content.files.Set("cursors.yaml", "Cursors:\n    anim.frames:\n        tail:\n            Start: 1\n"
                                      "            Length: 2\n        end:\n            Start: 1\n"
                                      "            End: 2\n");
    CursorSet cursors(content);
    EXPECT_EQ(cursors.GetSequence("tail").Frames().size(), 1u);
    // End is exclusive: 2 - 1 gives one frame.
    EXPECT_EQ(cursors.GetSequence("end").Length(), 1);
    EXPECT_FALSE(cursors.HasSequence("head"));
    EXPECT_NE(ErrorOf([&] { cursors.GetSequence("head"); }).find("'head'"), std::string::npos);
}

TEST_F(CursorManagerTest, AFarHotspotGetsNoHardwareCursor) {
    // The frames and the hotspot would span two billion pixels: the platform
    // is not asked for such an image (found by the cursor text fuzz target).
    content.files.Set("cursors.yaml", "Cursors:\n    arrow.frames:\n        far:\n            X: -2147083647\n"
                                      "        near:\n            X: 1000\n");
    Window().acceptCursors = true;
    Testing::CapturedLog log;
    auto manager = MakeManager();
    const CursorManager::Entry* far = manager->Find("far");
    // The bounds take in the hotspot as well as the frame. Moved that far, the right edge of the
    // 13 pixel frame lies 7 beyond the shift, and the width is measured from the hotspot at 0.
    EXPECT_EQ(far->BoundsSize.X, 2147083647 + 7);
    EXPECT_EQ(far->PaddedWidth, CursorManager::PadToEight(far->BoundsSize.X));
    // The frame runs from -1006 to -993 and the bounds go on to the hotspot at 0: 1006 wide,
    // padded to 1008.
    EXPECT_EQ(manager->Find("near")->PaddedWidth, 1008);
    // Just "near" reaches the window; "far" leaves a log line instead and is drawn in software
    // below.
    ASSERT_EQ(Window().cursorRequests.size(), 1u);
    EXPECT_EQ(Window().cursorRequests[0].Size, Int2Pair(1008, 8));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("'far'"), std::string::npos);
    manager->SetCursor("far");
    EXPECT_EQ(Window().shownCursor, nullptr);
    int32_t before = renderer->ScreenBatch().VertexCount();
    manager->Render(*renderer, {5, 5});
    EXPECT_EQ(renderer->ScreenBatch().VertexCount(), before + 4);
    EXPECT_EQ(CursorManager::PadToEight(13), 16);
    EXPECT_EQ(CursorManager::PadToEight(16), 16);
    // Adding 7 before rounding would overflow here, so the result is the largest multiple of eight
    // that fits, 2147483640.
    EXPECT_EQ(CursorManager::PadToEight(INT32_MAX), INT32_MAX / 8 * 8);
}

TEST_F(CursorManagerTest, TheContentsGraphicsKeepItsCursors) {
    settings.CompactSheets = true;
    // Caches built from settings alone hold no cursor set, so there is nothing to make a manager
    // from.
    GraphicsCaches empty(settings);
    EXPECT_TRUE(empty.CompactSheets());
    EXPECT_THROW(empty.CreateCursorManager(64, settings, nullptr), InvalidOperationError);
    std::shared_ptr<GraphicsCaches> caches = GraphicsCaches::LoadFromContent(content, settings);
    settings.CompactSheets = false;
    // The setting is read when the caches are made; changing it afterwards does not reach them.
    EXPECT_TRUE(caches->CompactSheets());
    ASSERT_NE(caches->Cursors(), nullptr);
    EXPECT_TRUE(caches->Cursors()->HasSequence("spin"));
    // Without a window every cursor is drawn in software.
    std::unique_ptr<CursorManager> manager = caches->CreateCursorManager(64, settings, nullptr);
    manager->SetCursor("spin");
    EXPECT_EQ(manager->ShownHardwareCursor(), nullptr);
    // The fixture's window exists all the same, and nothing was asked of it behind the null that
    // was passed.
    EXPECT_TRUE(Window().cursorRequests.empty());
}

} // namespace CursorManagerTests
} // namespace Veltor

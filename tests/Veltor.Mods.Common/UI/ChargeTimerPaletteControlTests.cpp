/*
 * Drives a palette that turns a player's charge timers into icons, and checks which timers appear,
 * where each icon sits, what text it shows and what a press does. PaletteWorld builds a running
 * world with the timers; the fixture joins its timer manager to a palette and records icon-count
 * changes. The tests call Initialize first and then Rebuild, which works out icons, rectangles and
 * slot use, and they rebuild again after changing Horizontal, Manager or the slot list.
 */
#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/Graphics/FixedPalette.h"
#include "Veltor.Game/Input/PointerInput.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Services/WidgetArgs.h"
#include "Veltor.Game/Settings/LaunchArguments.h"
#include "Veltor.Game/Settings/SettingsStartup.h"
#include "Veltor.Mods.Common/Abilities/ChargeTimer.h"
#include "Veltor.Mods.Common/Helpers/ClockText.h"
#include "Veltor.Mods.Common/UI/ChargeTimerPaletteControl.h"

#include "../../Veltor.Game/Graphics/RendererFixture.h"
#include "../../Veltor.Game/Presentation/PresentationFixture.h"
#include "../Abilities/ChargeWorld.h"
#include "TestSupport/MemoryFileSystem.h"
#include "UiDrawingFakes.h"

#include <gtest/gtest.h>

#include <span>
#include <utility>
#include <vector>

namespace Veltor::Common::Testing {
namespace ChargeTimerPaletteControlTests {

// The viewer holds three timers: "caster"'s own (ordering 9999), "early"
// (ordering 1) and "locked", which waits for a radar and so stays off the
// palette.
struct PaletteWorld : ChargeWorld {
    // Ability configs are filled in before Start and the actors are made after it. By the end of
    // the closing Tick "early", with its zero charge, is ready, while the caster's timer with a
    // charge of 2 ticks still has time left.
    PaletteWorld() {
        ability->ChargeTicks = 2;
        ability->InactiveSpeech = "not ready";
        early->CommandName = "early";
        early->Ordering = 1;
        early->ChargeTicks = 0;
        early->EvaluateDefaultConditions();
        locked->CommandName = "locked";
        locked->Prerequisites = {"radar"};
        locked->EvaluateDefaultConditions();
        w.AddDescriptor("twin", {early, locked});
        Start();
        Caster();
        Make("twin", w.viewer);
        Tick();
    }
    std::shared_ptr<PlainAbilityConfig> early = std::make_shared<PlainAbilityConfig>();
    std::shared_ptr<PlainAbilityConfig> locked = std::make_shared<PlainAbilityConfig>();
};

class ChargeTimerPaletteTest : public Veltor::Testing::RendererTest {
protected:
    void SetUp() override {
        RendererTest::SetUp();
        // Settings are shared by the whole process, so they are cleared here and again in
        // TearDown; otherwise values would leak between tests.
        ResetSettingsForTesting();
        InitializeSettings(LaunchArguments());
        const ::Veltor::Testing::MemoryFileSystem texts{
            {"palette.ftl", "palette-ready = READY\npalette-hold = ON HOLD\n"}};
        const std::vector<std::string> manifest = {"palette.ftl"};
        Localization::Shared().Initialize("en", manifest, texts);
        MakeRenderer();
        renderer = presentation.PalettedRenderer();
        const std::vector<uint32_t> colours(256, 0xFF000000u);
        renderer->AddPalette("chrome", std::make_shared<FixedPalette>(std::span<const uint32_t>(colours)), false,
                             false);
        fonts.Add("tiny-bold");
        palette = std::make_shared<ChargeTimerPaletteControl>(t.World(), *renderer);
        palette->Bounds = IntRect(10, 20, 100, 100);
        palette->Manager = t.manager;
        // These are localization keys, not the words drawn; TextOf resolves them to READY and ON
        // HOLD through the table loaded above.
        palette->ReadyText = "palette-ready";
        palette->HoldText = "palette-hold";
        palette->AddIconCountChanged([this](int32_t from, int32_t to) { counts.emplace_back(from, to); });
    }
    void TearDown() override {
        // The palette was built on the world and the renderer and reports into counts, so it is
        // released while all of them still exist.
        palette.reset();
        ResetSettingsForTesting();
        RendererTest::TearDown();
    }
    void Initialize() {
        WidgetArgs args;
        palette->Initialize(args);
    }
    static PointerInput Pointer(PointerEventKind kind, Int2Pair at) {
        PointerInput input;
        input.Kind = kind;
        input.Position = at;
        return input;
    }

    PaletteWorld t;
    Veltor::Testing::PresentationFixture presentation;
    std::unique_ptr<WorldRenderer> renderer;
    UiTesting::RecordingDrawTarget draws;
    UiTesting::FakeFonts fonts;
    std::shared_ptr<ChargeTimerPaletteControl> palette;
    std::vector<std::pair<int32_t, int32_t>> counts;
};

// Icons are 64 x 48 with a gap of 10. In a column the second starts at 20 + 48 + 10 = 78 and the
// bounds are 48 + 10 + 48 = 106 high; in a row it starts at 10 + 64 + 10 = 84 and the bounds are
// 138 wide. Ordering 1 comes before 9999.
TEST_F(ChargeTimerPaletteTest, UnblockedTimersLineUpByOrderingInAColumnOrARow) {
    Initialize();
    palette->Rebuild();
    ASSERT_EQ(palette->IconCount(), 2);
    EXPECT_EQ(palette->Icons()[0].Entry, t.manager->TimerFor("early"));
    EXPECT_EQ(palette->Icons()[1].Entry, t.Timer());
    EXPECT_EQ(palette->Icons()[0].Rect, IntRect(10, 20, 64, 48));
    EXPECT_EQ(palette->Icons()[1].Rect, IntRect(10, 78, 64, 48));
    EXPECT_EQ(palette->IconsBounds(), IntRect(10, 20, 64, 106));
    EXPECT_EQ(palette->EventBounds(), palette->IconsBounds());

    palette->Horizontal = true;
    palette->Rebuild();
    EXPECT_EQ(palette->Icons()[1].Rect, IntRect(84, 20, 64, 48));
    EXPECT_EQ(palette->IconsBounds(), IntRect(10, 20, 138, 48));
    EXPECT_EQ(counts, (std::vector<std::pair<int32_t, int32_t>>{{0, 2}})) << "a rebuild of the same count is quiet";

    // Losing the manager empties the list and the bounds. The second rebuild goes from 0 to 0 and
    // must not add another entry to counts.
    palette->Manager = nullptr;
    palette->Rebuild();
    palette->Rebuild();
    EXPECT_TRUE(palette->Icons().empty());
    EXPECT_EQ(palette->IconsBounds(), IntRect());
    EXPECT_EQ(counts, (std::vector<std::pair<int32_t, int32_t>>{{0, 2}, {2, 0}}));
}

TEST_F(ChargeTimerPaletteTest, SlotsOfTheRightCountPlaceTheIconsAndDecideWhatAPressOutsideDoes) {
    Initialize();
    int32_t asked = -1;
    std::vector<IntRect> slots = {IntRect(200, 0, 100, 60)};
    // The slots are captured by reference, so the one pushed later is seen by the next Rebuild.
    palette->SlotListSource = [&](int32_t count) {
        asked = count;
        return slots;
    };
    palette->Rebuild();
    EXPECT_EQ(asked, 2);
    EXPECT_FALSE(palette->SlotsActive()) << "one slot for two icons is ignored";
    EXPECT_EQ(palette->Icons()[1].Rect, IntRect(10, 78, 64, 48));
    // (150, 150) lies outside the bounds, which end at (110, 120), and still counts as handled
    // here; with slots active the same press is let through.
    EXPECT_TRUE(palette->HandleMouse(Pointer(PointerEventKind::Down, {150, 150}))) << "swallowed without slots";

    slots.push_back(IntRect(300, 0, 70, 50));
    palette->Rebuild();
    ASSERT_TRUE(palette->SlotsActive());
    // Each icon is centred in its slot: 200 + (100 - 64) / 2 = 218 and (60 - 48) / 2 = 6, then 300
    // + (70 - 64) / 2 = 303 and (50 - 48) / 2 = 1.
    EXPECT_EQ(palette->Icons()[0].Rect, IntRect(218, 6, 64, 48));
    EXPECT_EQ(palette->Icons()[1].Rect, IntRect(303, 1, 64, 48));
    // Hit testing covers the whole slot, but a press in the slot's margin, left of the icon at x =
    // 218, is not handled.
    EXPECT_TRUE(palette->HitTest({201, 1}));
    EXPECT_FALSE(palette->HitTest({20, 30})) << "the control's own bounds no longer count";
    EXPECT_FALSE(palette->HandleMouse(Pointer(PointerEventKind::Down, {201, 1}))) << "in a slot, beside its icon";
    EXPECT_FALSE(palette->HandleMouse(Pointer(PointerEventKind::Down, {150, 150})));
}

TEST_F(ChargeTimerPaletteTest, OnlyTheFirstHotkeyCountIconsHaveHotkeys) {
    // One name for two icons: names go to icons by position, so the second icon is left without a
    // hotkey.
    palette->HotkeyNames = {"Charge1"};
    Initialize();
    palette->Rebuild();
    ASSERT_EQ(palette->IconCount(), 2);
    EXPECT_TRUE(palette->Icons()[0].Hotkey.has_value());
    EXPECT_FALSE(palette->Icons()[1].Hotkey.has_value());

    const std::vector<TextEntry> definition =
        ParseTextString("Palette:\n\tHotkeyPrefix: Charge\n\tHotkeyCount: 2\n", "palette.yaml", true);
    EXPECT_EQ(ChargeTimerPaletteControl::LoadHotkeyNames(definition.at(0).Node(), definition.at(0).Location(), {}),
              (std::vector<std::string>{"Charge1", "Charge2"}));
}

TEST_F(ChargeTimerPaletteTest, EachIconShowsReadyTimeOrHoldTextAndAPressOfAHeldTimerTellsTheOwner) {
    Initialize();
    palette->Rebuild();
    ChargeTimer& early = *palette->Icons()[0].Entry;
    ChargeTimer& charging = *palette->Icons()[1].Entry;
    ASSERT_TRUE(early.Active());
    ASSERT_TRUE(charging.Active());
    ASSERT_GT(charging.RemainingTicks(), 0);
    EXPECT_EQ(palette->TextOf(early).first, "READY");
    // Milliseconds are rounded up to whole seconds: 40 ms left gives (40 + 999) / 1000 = 1, so a
    // timer that is still charging does not read as zero.
    EXPECT_EQ(palette->TextOf(charging).first,
              FormatClockText((charging.RemainingTicks() * t.World().Timestep() + 999) / 1000));
    palette->DrawPassA();
    EXPECT_EQ(draws.sprites.size(), 0u) << "the test world has no sprites to show";

    charging.SetActive(false);
    EXPECT_EQ(palette->TextOf(charging).first, "ON HOLD");
    t.TakeNotices();
    // y = 90 falls in the second icon, which spans 78 to 126, so the held timer is the one
    // pressed.
    EXPECT_TRUE(palette->HandleMouse(Pointer(PointerEventKind::Down, {20, 90})));
    const std::vector<std::string> heard = t.TakeNotices();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_NE(heard[0].find("not ready"), std::string::npos) << heard[0];

    // With 8 frames the last index is 7. "early" has ChargeTicks 0, so there is no total to
    // measure the remaining time against.
    EXPECT_EQ(ChargeTimerPaletteControl::ClockFrame(early, 8), 7) << "no charge time shows the last frame";
}

} // namespace ChargeTimerPaletteControlTests
} // namespace Veltor::Common::Testing

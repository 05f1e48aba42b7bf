/*
 * Checks a palette control that shows unblocked charge timers as icons: where the icons go, what
 * text they carry, and how presses, hotkeys and tooltips reach the right timer. PaletteWorld
 * supplies the timers; the fixture adds settings, localised texts, fonts and a renderer, then
 * builds the control. A test adjusts the world or the control, calls Initialize() and then
 * Rebuild(), which turns the manager's timers into the icon list. Presses and hovers aim at the
 * rectangles of that list, so they come after a rebuild. Changes of the icon count are logged in
 * the fixture's counts vector.
 */
#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/Graphics/Palettes/FixedPalette.h"
#include "Veltor.Game/Input/PointerInput.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Services/WidgetArgs.h"
#include "Veltor.Game/Services/WidgetLoader.h"
#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Game/Support/Threading/MillisecondClock.h"
#include "Veltor.Game/Settings/LaunchArguments.h"
#include "Veltor.Game/Settings/SettingsStartup.h"
#include "Veltor.Mods.Common/Abilities/ChargeTimer.h"
#include "Veltor.Mods.Common/Helpers/ClockText.h"
#include "Veltor.Mods.Common/UI/Aiming/ChargeTargetInputMode.h"
#include "Veltor.Mods.Common/UI/Palette/ChargeTimerPaletteControl.h"
#include "Veltor.Mods.Common/UI/Tooltips/TooltipHostControl.h"

#include "Veltor.Game/Graphics/RendererFixture.h"
#include "Veltor.Game/Presentation/PresentationFixture.h"
#include "Veltor.Mods.Common/Abilities/ChargeWorld.h"
#include "TestSupport/Content/MemoryFileSystem.h"
#include "Veltor.Mods.Common/UI/TooltipArgumentKeeper.h"
#include "Veltor.Mods.Common/UI/UiDrawingFakes.h"

#include <gtest/gtest.h>

#include <span>
#include <utility>
#include <vector>

namespace Veltor::Common::Testing {
namespace ChargeTimerPaletteControlTests {

// A timer that says what it is doing in place of its time.
class JammedTimer final : public ChargeTimer {
public:
    using ChargeTimer::ChargeTimer;
    // A text given here also wins over the hold text: the test that uses it switches the timer off
    // and still expects "JAMMED".
    std::optional<std::string> StatusText() const override { return "JAMMED"; }
};

class JammedAbility final : public ChargedAbility {
public:
    using ChargedAbility::ChargedAbility;
    // The manager gets whatever timer is made here, so this override is enough to put a
    // JammedTimer on the palette under the ability's usual key.
    std::unique_ptr<ChargeTimer> CreateTimer(const std::string& key, ChargeTimerManager& manager) override {
        return std::make_unique<JammedTimer>(key, Config(), manager);
    }
};

// Starts the chain that ends in a JammedTimer: Create() makes the ability, and the ability's
// CreateTimer() makes the timer. With a plain config in the descriptor the timer would have no
// text of its own.
class JammedAbilityConfig final : public ChargedAbilityConfig {
public:
    JammedAbilityConfig() : ChargedAbilityConfig("JammedAbilityConfig") {}
    std::unique_ptr<Object> Create(EntityInitContext& context) const override {
        return std::make_unique<JammedAbility>(context.Entity(), *this);
    }
    static const TypeInfo& StaticType() {
        // A function-local static, so the description is built once, on the first call, and later
        // calls return the same object.
        static const TypeInfo& info =
            TypeInfo::Describe<JammedAbilityConfig>("JammedAbilityConfig").Base<ChargedAbilityConfig>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// The viewer holds three timers: "caster"'s own (ordering 9999), "early"
// (ordering 1) and "locked", which waits for a radar and so stays off the
// palette.
struct PaletteWorld : ChargeWorld {
    // The configs are made by the member initialisers below, which run before this body, so they
    // can be filled in here. Descriptors are added before Start(), and the entities are made from
    // them after it.
    PaletteWorld() {
        // Two ticks of charge against the single Tick() at the end of this constructor: the timer
        // still has time left when a test begins, whereas "early", with 0 ticks, is ready at once.
        ability->ChargeTicks = 2;
        // The notice sent to the owner when this timer is pressed on hold must contain this text.
        ability->InactiveSpeech = "not ready";
        early->CommandName = "early";
        early->Ordering = 1;
        early->ChargeTicks = 0;
        early->EvaluateDefaultConditions();
        locked->CommandName = "locked";
        locked->Prerequisites = {"radar"};
        locked->EvaluateDefaultConditions();
        w.AddDescriptor("twin", {early, locked});
        jammed->CommandName = "jam";
        jammed->ChargeTicks = 5;
        jammed->EvaluateDefaultConditions();
        w.AddDescriptor("jammer", {jammed});
        Start();
        Caster();
        Make("twin", w.viewer);
        Tick();
    }
    std::shared_ptr<PlainAbilityConfig> early = std::make_shared<PlainAbilityConfig>();
    std::shared_ptr<PlainAbilityConfig> locked = std::make_shared<PlainAbilityConfig>();
    // No "jammer" is made unless a test makes one.
    std::shared_ptr<JammedAbilityConfig> jammed = std::make_shared<JammedAbilityConfig>();
};

// SetUp() builds the palette but neither initialises nor rebuilds it, so a test can still add
// entities or set fields that have to be in place earlier.
class ChargeTimerPaletteTest : public Veltor::Testing::RendererTest {
protected:
    void SetUp() override {
        RendererTest::SetUp();
        // Settings outlive a single test, so they are reset before being set up from empty
        // arguments, and reset again in TearDown().
        ResetSettingsForTesting();
        InitializeSettings(LaunchArguments());
        // The ids match ReadyText and HoldText below. TextOf() must return the translated values,
        // "READY" and "ON HOLD", not the ids.
        const ::Veltor::Testing::MemoryFileSystem texts{
            {"palette.ftl", "palette-ready = READY\npalette-hold = ON HOLD\n"}};
        const std::vector<std::string> manifest = {"palette.ftl"};
        Localization::Shared().Initialize("en", manifest, texts);
        MakeRenderer();
        renderer = presentation.PalettedRenderer();
        // No test looks at the colours, so the 256 entries are alike.
        const std::vector<uint32_t> colours(256, 0xFF000000u);
        renderer->AddPalette("chrome", std::make_shared<FixedPalette>(std::span<const uint32_t>(colours)), false,
                             false);
        fonts.Add("tiny-bold");
        palette = std::make_shared<ChargeTimerPaletteControl>(t.World(), *renderer);
        palette->Bounds = IntRect(10, 20, 100, 100);
        palette->Manager = t.manager;
        palette->ReadyText = "palette-ready";
        palette->HoldText = "palette-hold";
        // Logs each change as (old count, new count). The handler writes to a member of the
        // fixture, so the palette must not raise it once the fixture is being destroyed.
        palette->AddIconCountChanged([this](int32_t from, int32_t to) { counts.emplace_back(from, to); });
    }
    void TearDown() override {
        // The palette was built on the world and the renderer and its handler writes to counts, so
        // it is released first, while these still exist.
        palette.reset();
        ResetSettingsForTesting();
        RendererTest::TearDown();
    }
    // Kept out of SetUp() because some state has to be set before it, such as HotkeyNames in the
    // hotkey test.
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

// Order comes from Ordering, not from creation: "early" (1) precedes the caster's timer (9999)
// although its entity was made later. "locked" gets no icon, which leaves 2.
TEST_F(ChargeTimerPaletteTest, UnblockedTimersLineUpByOrderingInAColumnOrARow) {
    Initialize();
    palette->Rebuild();
    ASSERT_EQ(palette->IconCount(), 2);
    EXPECT_EQ(palette->Icons()[0].Entry, t.manager->TimerFor("early"));
    EXPECT_EQ(palette->Icons()[1].Entry, t.Timer());
    EXPECT_EQ(palette->Icons()[0].Rect, IntRect(10, 20, 64, 48));
    // An icon is 64 x 48 with a gap of 10, so the second starts at 20 + 48 + 10 = 78, and both
    // together are 48 + 10 + 48 = 106 high.
    EXPECT_EQ(palette->Icons()[1].Rect, IntRect(10, 78, 64, 48));
    EXPECT_EQ(palette->IconsBounds(), IntRect(10, 20, 64, 106));
    EXPECT_EQ(palette->EventBounds(), palette->IconsBounds());

    palette->Horizontal = true;
    palette->Rebuild();
    // In a row the same step runs along x: 10 + 64 + 10 = 84, and the total width is 64 + 10 + 64
    // = 138.
    EXPECT_EQ(palette->Icons()[1].Rect, IntRect(84, 20, 64, 48));
    EXPECT_EQ(palette->IconsBounds(), IntRect(10, 20, 138, 48));
    EXPECT_EQ(counts, (std::vector<std::pair<int32_t, int32_t>>{{0, 2}})) << "a rebuild of the same count is quiet";

    // Without a manager a rebuild empties the palette instead of failing. The second rebuild goes
    // from 0 to 0 and must add nothing to counts.
    palette->Manager = nullptr;
    palette->Rebuild();
    palette->Rebuild();
    EXPECT_TRUE(palette->Icons().empty());
    EXPECT_EQ(palette->IconsBounds(), IntRect());
    EXPECT_EQ(counts, (std::vector<std::pair<int32_t, int32_t>>{{0, 2}, {2, 0}}));
}

TEST_F(ChargeTimerPaletteTest, SlotsOfTheRightCountPlaceTheIconsAndDecideWhatAPressOutsideDoes) {
    Initialize();
    // Starts at -1 so that a source that was never asked differs from one asked for 0 slots.
    int32_t asked = -1;
    std::vector<IntRect> slots = {IntRect(200, 0, 100, 60)};
    // Captures slots by reference, so the slot pushed later is seen at the next Rebuild() without
    // setting the source again.
    palette->SlotListSource = [&](int32_t count) {
        asked = count;
        return slots;
    };
    palette->Rebuild();
    EXPECT_EQ(asked, 2);
    EXPECT_FALSE(palette->SlotsActive()) << "one slot for two icons is ignored";
    EXPECT_EQ(palette->Icons()[1].Rect, IntRect(10, 78, 64, 48));
    // The point lies outside the palette's bounds, which end at x 110 and y 120. Without slots the
    // press is still reported as handled; with slots in use the same press is let through.
    EXPECT_TRUE(palette->HandleMouse(Pointer(PointerEventKind::Down, {150, 150}))) << "swallowed without slots";

    slots.push_back(IntRect(300, 0, 70, 50));
    palette->Rebuild();
    ASSERT_TRUE(palette->SlotsActive());
    // An icon is centred in its slot: 200 + (100 - 64) / 2 = 218 and (60 - 48) / 2 = 6. The second
    // gets 300 + (70 - 64) / 2 = 303 and (50 - 48) / 2 = 1.
    EXPECT_EQ(palette->Icons()[0].Rect, IntRect(218, 6, 64, 48));
    EXPECT_EQ(palette->Icons()[1].Rect, IntRect(303, 1, 64, 48));
    // Hit testing covers the whole slot, but a press counts on the icon alone: x 201 is inside the
    // slot that starts at 200 and left of the icon at 218.
    EXPECT_TRUE(palette->HitTest({201, 1}));
    EXPECT_FALSE(palette->HitTest({20, 30})) << "the control's own bounds no longer count";
    EXPECT_FALSE(palette->HandleMouse(Pointer(PointerEventKind::Down, {201, 1}))) << "in a slot, beside its icon";
    EXPECT_FALSE(palette->HandleMouse(Pointer(PointerEventKind::Down, {150, 150})));
}

// Uses the palette through the CardIconPreview interface, found by widget id as a caller that
// doesn't know the concrete class would do. The results are then checked on the palette itself.
TEST_F(ChargeTimerPaletteTest, AsACardPreviewItTakesTheCardsAsSlotsAndLetsGoOfCountHandlers) {
    Initialize();
    auto frame = std::make_shared<ContainerWidget>();
    palette->Id = "PREVIEW";
    frame->AddChild(palette);
    CardIconPreview& preview = frame->GetByIdOrFail<CardIconPreview>("PREVIEW");
    EXPECT_EQ(preview.PreviewIconSize(), Int2Pair(64, 48));
    EXPECT_EQ(preview.PreviewIconSpacing(), 10);
    EXPECT_FALSE(preview.PreviewHorizontal());
    // Returns two rectangles whatever count is asked for. That equals the two icons here, so the
    // slots take effect.
    preview.SetCardRectSource([](int32_t) { return std::vector<IntRect>{{200, 0, 100, 60}, {300, 0, 70, 50}}; });
    std::vector<std::pair<int32_t, int32_t>> heard;
    // A second handler beside the fixture's own. The id must remove just this one: heard stays at
    // one entry, while counts gets both 0 to 2 and 2 to 0.
    const EventHandlerId id =
        preview.AddPreviewChanged([&](int32_t from, int32_t to) { heard.emplace_back(from, to); });
    preview.RebuildPreview();
    EXPECT_EQ(preview.PreviewIconCount(), 2);
    EXPECT_TRUE(palette->SlotsActive());
    EXPECT_EQ(palette->Icons()[0].Rect, IntRect(218, 6, 64, 48));
    EXPECT_EQ(heard.size(), 1u);
    EXPECT_TRUE(preview.RemovePreviewChanged(id));
    EXPECT_FALSE(preview.RemovePreviewChanged(id));
    palette->Manager = nullptr;
    preview.RebuildPreview();
    EXPECT_EQ(heard.size(), 1u) << "removed";
    EXPECT_EQ(counts.size(), 2u) << "the others stay";
}

TEST_F(ChargeTimerPaletteTest, OnlyTheFirstHotkeyCountIconsHaveHotkeys) {
    // Set before Initialize(). One name for two icons leaves the second icon without a hotkey
    // rather than failing.
    palette->HotkeyNames = {"Charge1"};
    Initialize();
    palette->Rebuild();
    ASSERT_EQ(palette->IconCount(), 2);
    EXPECT_TRUE(palette->Icons()[0].Hotkey.has_value());
    EXPECT_FALSE(palette->Icons()[1].Hotkey.has_value());

    const std::vector<TextEntry> definition =
        ParseTextString("Palette:\n\tHotkeyPrefix: Charge\n\tHotkeyCount: 2\n", "palette.yaml", true);
    // Names are the prefix followed by a number counted from 1, up to HotkeyCount.
    EXPECT_EQ(ChargeTimerPaletteControl::LoadHotkeyNames(definition.at(0).Node(), definition.at(0).Location(), {}),
              (std::vector<std::string>{"Charge1", "Charge2"}));
}

TEST_F(ChargeTimerPaletteTest, EachIconShowsReadyTimeOrHoldTextAndAPressOfAHeldTimerTellsTheOwner) {
    Initialize();
    palette->Rebuild();
    ChargeTimer& early = *palette->Icons()[0].Entry;
    ChargeTimer& charging = *palette->Icons()[1].Entry;
    // The text depends on these states, so they are asserted first: "early" is active and ready,
    // the other is active and still counting down.
    ASSERT_TRUE(early.Active());
    ASSERT_TRUE(charging.Active());
    ASSERT_GT(charging.RemainingTicks(), 0);
    EXPECT_EQ(palette->TextOf(early).first, "READY");
    EXPECT_EQ(palette->TextOf(charging).first,
              FormatClockText((charging.RemainingTicks() * t.World().Timestep() + 999) / 1000));
    palette->DrawPassA();
    EXPECT_EQ(draws.sprites.size(), 0u) << "the test world has no sprites to show";

    charging.SetActive(false);
    EXPECT_EQ(palette->TextOf(charging).first, "ON HOLD");
    // Throws away earlier notices, so that the single one counted below comes from the press.
    t.TakeNotices();
    // The point (20, 90) is in the second icon, which covers y 78 to 126, so the press lands on
    // the timer just put on hold.
    EXPECT_TRUE(palette->HandleMouse(Pointer(PointerEventKind::Down, {20, 90})));
    const std::vector<std::string> heard = t.TakeNotices();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_NE(heard[0].find("not ready"), std::string::npos) << heard[0];

    // "early" has 0 charge ticks, so there is no fraction to compute; of 8 frames the last has
    // index 7.
    EXPECT_EQ(ChargeTimerPaletteControl::ClockFrame(early, 8), 7) << "no charge time shows the last frame";
}

// The click reaches the palette in the interface's pass, outside any
// region of its own: the palette opens one, which aiming needs to replace
// the world's input mode; and it keeps the click's release, which would end
// the mode in the world.
TEST_F(ChargeTimerPaletteTest, AClickOnAReadyIconOpensItsAimingMode) {
    Initialize();
    palette->Rebuild();
    ASSERT_GE(palette->IconCount(), 1);
    // The first icon is "early", whose charge of 0 ticks makes it ready without further ticks. Its
    // centre is (10 + 32, 20 + 24) = (42, 44).
    const ChargeTimerPaletteIcon& ready = palette->Icons()[0];
    ASSERT_TRUE(ready.Entry->IsReady());
    const IntRect r = ready.Rect;
    const Int2Pair centre{r.X + r.Width / 2, r.Y + r.Height / 2};
    EXPECT_TRUE(palette->HandleMouse(Pointer(PointerEventKind::Down, centre)));
    EXPECT_NE(dynamic_cast<ChargeTargetInputMode*>(t.World().InputMode()), nullptr);
    // The mode ends at any other release: this one stays the palette's.
    EXPECT_TRUE(palette->HandleMouse(Pointer(PointerEventKind::Up, centre)));
}

TEST_F(ChargeTimerPaletteTest, ATimerWithATextOfItsOwnShowsItCentredOnTheIcon) {
    // Made before Rebuild(), with a tick in between, so the third timer is in the list. It is
    // looked up by its key below, which keeps the test independent of its place.
    t.Make("jammer", t.w.viewer);
    t.Tick();
    Initialize();
    palette->Rebuild();
    ASSERT_EQ(palette->IconCount(), 3);
    ChargeTimer& timer = *t.manager->TimerFor("jam");
    const auto [text, position] = palette->TextOf(timer);
    EXPECT_EQ(text, "JAMMED");
    // The fake font: one pixel a letter, ten high.
    EXPECT_EQ(position.X, 32.0f - 3.0f);
    // Positions are relative to the icon, as its half size less half the text's: 64 / 2 - 6 / 2 =
    // 29 and 48 / 2 - 10 / 2 = 19.
    EXPECT_EQ(position.Y, 24.0f - 5.0f);
    timer.SetActive(false);
    EXPECT_EQ(palette->TextOf(timer).first, "JAMMED") << "the own text comes before the hold text";
}

TEST_F(ChargeTimerPaletteTest, EnteringShowsTheTooltipWithTheHoveredIconAndLeavingHidesIt) {
    WidgetRoot& root = WidgetRoot::Instance();
    // The widget root is shared between tests, so it is cleared before this test's clock, loader
    // and host go in, and again at the end, before these locals are destroyed.
    root.Reset();
    ManualMillisecondClock clock{5000};
    UiTesting::TooltipArgumentKeeper loader;
    root.SetClock(clock);
    root.SetLoader(&loader);
    auto host = std::make_shared<TooltipHostControl>();
    host->Id = "tips";
    root.Root().AddChild(host);

    Initialize();
    palette->Rebuild();
    palette->MouseEntered(); // no host id: nothing is shown
    EXPECT_FALSE(host->TemplateId().has_value());

    palette->TooltipHostWidgetId = "tips";
    palette->MouseEntered();
    // The template is set as soon as the pointer enters, but the tooltip itself waits for the
    // clock, hence the advance before IsShowing() is checked.
    EXPECT_EQ(host->TemplateId(), palette->TooltipTemplate);
    clock.Advance(1000);
    ASSERT_TRUE(host->IsShowing());
    const std::any* owner = loader.kept.Find(std::string(ChargeTimerPaletteControl::TooltipOwnerArgument));
    ASSERT_NE(owner, nullptr);
    // std::any_cast needs the exact stored type, so the owner must be passed as a
    // ParticipantObject pointer, and the icon below as precisely the IconSource function type.
    EXPECT_EQ(std::any_cast<ParticipantObject*>(*owner), t.w.viewer);
    const std::any* icon = loader.kept.Find(std::string(ChargeTimerPaletteControl::TooltipIconArgument));
    ASSERT_NE(icon, nullptr);
    using IconSource = std::function<std::optional<ChargeTimerPaletteIcon>()>;
    // The argument is a function rather than an icon. It answers with the icon hovered at the time
    // of the call, so an open tooltip can follow the pointer: empty now, the caster's timer after
    // the move.
    EXPECT_FALSE(std::any_cast<IconSource>(*icon)().has_value());
    palette->HandleMouse(Pointer(PointerEventKind::Move, {20, 90}));
    ASSERT_TRUE(std::any_cast<IconSource>(*icon)().has_value());
    EXPECT_EQ(std::any_cast<IconSource>(*icon)()->Entry, t.Timer());

    palette->MouseExited();
    EXPECT_FALSE(host->TemplateId().has_value());
    root.Reset();
}

} // namespace ChargeTimerPaletteControlTests
} // namespace Veltor::Common::Testing

/*
 * Checks how the editor's world view divides input between zooming and the current tool, how it
 * swaps tools, and when it shows or hides the hover tooltip. EditorView builds a map-editing world
 * that carries the render relay, then a view on its renderer. Tests act on the view and read the
 * result from the relay, the camera, the tooltip host or a RecordingTool. The tooltip tests also
 * share the process-wide WidgetRoot, so their fixture resets it before and after each test.
 */
#include "Veltor.Mods.Common/Editor/EditorWorldViewControl.h"

#include "Veltor.Game/Input/PointerInput.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Presentation/Viewport.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Services/WidgetLoader.h"
#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Game/Settings/GameSettings.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Threading/MillisecondClock.h"
#include "Veltor.Mods.Common/Editor/History/EditHistoryConfig.h"
#include "Veltor.Mods.Common/Editor/EditorRenderRelay.h"
#include "Veltor.Mods.Common/Editor/EditorRenderRelayConfig.h"
#include "Veltor.Mods.Common/Editor/Layers/MapEntityRegistryConfig.h"
#include "Veltor.Mods.Common/Editor/Tools/EditorSelectTool.h"
#include "Veltor.Mods.Common/Editor/Tools/EditorTool.h"
#include "Veltor.Mods.Common/UI/Tooltips/TooltipHostControl.h"

#include "Veltor.Game/Presentation/PresentationFixture.h"
#include "MapEntityWorld.h"

#include <gtest/gtest.h>

#include <any>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace EditorWorldViewControlTests {

using Veltor::Testing::DescriptorTable;
using Veltor::Testing::Makes;
using Veltor::Testing::PresentationFixture;

// Keeps what the view hands it and answers as told.
class RecordingTool final : public EditorTool {
public:
    bool HandleMouse(const PointerInput& input) override {
        events.push_back(input);
        return answer;
    }
    void Tick() override { ++ticks; }
    void Dispose() override { ++disposals; }

    // True means the tool used the event. WheelTest sets it to false so that a true result from
    // the view can come only from zooming.
    bool answer = true;
    std::vector<PointerInput> events;
    int ticks = 0;
    int disposals = 0;
};

// Builds a plain widget for any tooltip template and keeps its arguments.
class ArgumentLoader final : public WidgetLoader {
public:
    std::shared_ptr<WidgetNode> LoadWidget(std::string_view, WidgetNode* parent, WidgetArgs& args) override {
        lastArguments = args;
        auto widget = std::make_shared<WidgetNode>();
        if (parent != nullptr) parent->AddChild(widget);
        return widget;
    }
    WidgetArgs lastArguments;
};

// The selection tool needs the registry and the history besides the relay.
void WithRelay(DescriptorTable& rules) {
    std::vector<std::shared_ptr<ComponentConfig>> factions;
    for (const FactionInfo& f : Testing::DefaultFactions())
        factions.push_back(std::make_shared<Testing::TestFaction>(f));
    rules.AddConfigs("world", std::move(factions));
    rules.Add("editorplayer", {});
    rules.AddConfigs("editorworld", {std::make_shared<EditorRenderRelayConfig>(), std::make_shared<EditHistoryConfig>(),
                                     std::make_shared<MapEntityRegistryConfig>()});
}

// Members are destroyed in reverse order, so the view goes before the renderer it was built on,
// and the settings outlive the world that was given them. WheelTest edits the settings after
// construction and expects the view to follow, so the world must read this object, not a copy.
struct EditorView {
    explicit EditorView(std::string_view shape = "TileSize: 60,30\n")
        : shown(WorldKind::MapEditing, 64, 64, WithRelay, shape, [](GridMap& map) {
              map.FirstEntryList = Testing::EntriesOf(
                  "PlayerReference@Neutral:\n\tName: Neutral\n\tOwnsWorld: true\n\tIsNeutralParty: true\n", "players");
          }) {
        shown.renderer->World().UseGameSettings(settings);
        view = std::make_shared<EditorWorldViewControl>(*shown.renderer);
    }
    EditorRenderRelay& Relay() const { return shown.renderer->World().WorldEntity()->Get<EditorRenderRelay>(); }
    Viewport& Camera() const { return shown.renderer->Viewport(); }

    GameSettings settings;
    PresentationFixture shown;
    std::shared_ptr<EditorWorldViewControl> view;
};

PointerInput Scroll(ModifierKeys modifiers, int32_t dy) {
    PointerInput input;
    input.Kind = PointerEventKind::Scroll;
    input.Position = {100, 80};
    input.Offset = {0, dy};
    input.Modifiers = modifiers;
    return input;
}

// The relay must hold the very object the view calls its default tool, and that tool must refer
// back to this view and this renderer.
TEST(EditorWorldViewControl, StartsWithItsSelectionToolHeldByTheWorldsRelay) {
    EditorView v;
    ASSERT_NE(v.view->DefaultTool(), nullptr);
    EXPECT_EQ(v.view->CurrentTool(), v.view->DefaultTool());
    EXPECT_EQ(&v.view->DefaultTool()->View(), v.view.get());
    EXPECT_EQ(&v.view->DefaultTool()->Renderer(), v.shown.renderer.get());
    EXPECT_EQ(v.Relay().Inner(), v.view->DefaultTool());
    // The view may zoom out to a quarter of the default zoom.
    EXPECT_FLOAT_EQ(v.Camera().LowerZoomLimit(), v.Camera().MinZoom() * 0.25f);
    EXPECT_EQ(v.view->Colour1, ArgbColor(0xFFFFFFFF));
    EXPECT_EQ(v.view->Colour2, ArgbColor(0xFF000000));
    EXPECT_EQ(v.view->Colour3, ArgbColor(0xFF4CFF00));
    EXPECT_FALSE(v.view->HoverTooltipsEnabled());
}

TEST(EditorWorldViewControl, CellStepFollowsTheGridKind) {
    EXPECT_EQ(EditorView().view->CellStep(), Int2Pair(1, 1));
    EXPECT_EQ(EditorView("TileSize: 60,30\nType: Diamond\n").view->CellStep(), Int2Pair(0, 1));
}

// This fixture is built without WithRelay, so the view finds no relay to put its tool into and has
// to throw.
TEST(EditorWorldViewControl, AWorldWithoutTheRelayFailsAtConstruction) {
    PresentationFixture shown(WorldKind::MapEditing);
    EXPECT_THROW(EditorWorldViewControl{*shown.renderer}, NullReferenceError);
}

// Each call raises ToolChanged once, even if the tool stays the same: default cleared (1), first
// set (2), first set again (3), second set (4), cleared (5). A tool is disposed only when a
// different one takes its place.
TEST(EditorWorldViewControl, ToolChangesAreToldAndOnlyReplacedToolsAreDisposed) {
    EditorView v;
    int changes = 0;
    v.view->ToolChanged().Add([&] { ++changes; });
    auto first = std::make_shared<RecordingTool>();
    auto second = std::make_shared<RecordingTool>();

    // None while the default tool is current: the event, and the default stays.
    v.view->ClearTool();
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(v.view->CurrentTool(), v.view->DefaultTool());
    EXPECT_EQ(v.Relay().Inner(), v.view->DefaultTool());

    v.view->SetCurrentTool(first);
    EXPECT_EQ(v.Relay().Inner(), first);
    // The same tool again stays alive and in use.
    v.view->SetCurrentTool(first);
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(first->disposals, 0);
    EXPECT_TRUE(v.view->HandleMouse(PointerInput{}));
    EXPECT_EQ(first->events.size(), 1u);

    v.view->SetCurrentTool(second);
    EXPECT_EQ(first->disposals, 1);
    EXPECT_EQ(v.Relay().Inner(), second);
    v.view->ClearTool();
    EXPECT_EQ(second->disposals, 1);
    EXPECT_EQ(v.view->CurrentTool(), v.view->DefaultTool());
    EXPECT_EQ(v.Relay().Inner(), v.view->DefaultTool());
    EXPECT_EQ(changes, 5);
    EXPECT_EQ(first->disposals, 1);
}

TEST(EditorWorldViewControl, GoingAwayDisposesTheCurrentToolAndEmptiesTheRelay) {
    EditorView v;
    auto tool = std::make_shared<RecordingTool>();
    v.view->SetCurrentTool(tool);
    // The fixture has to be the sole owner for this to destroy the view; a shared reference held
    // by the tool or the relay would keep it alive and fail the checks below.
    v.view.reset();
    EXPECT_EQ(tool->disposals, 1);
    EXPECT_EQ(v.Relay().Inner(), nullptr);
}

struct WheelCase {
    ModifierKeys setting;
    PointerEventKind kind;
    ModifierKeys held;
    bool zooms;
};

class WheelTest : public ::testing::TestWithParam<WheelCase> {};

// A wheel event that zooms is used up by the view; other events go to the tool, whose answer
// becomes the result. With an offset of -2 and a speed of 0.25 the zoom is multiplied by exp(-2 *
// 0.25), about 0.61.
TEST_P(WheelTest, TheWheelZoomsUnderTheModifiersAndTheToolGetsTheRest) {
    const WheelCase c = GetParam();
    EditorView v;
    v.settings.ZoomModifier = static_cast<int32_t>(c.setting);
    v.settings.ZoomSpeed = 0.25f;
    auto tool = std::make_shared<RecordingTool>();
    tool->answer = false;
    v.view->SetCurrentTool(tool);
    const float before = v.Camera().Zoom();

    PointerInput input = Scroll(c.held, -2);
    input.Kind = c.kind;
    const bool used = v.view->HandleMouse(input);

    EXPECT_EQ(used, c.zooms);
    EXPECT_EQ(tool->events.size(), c.zooms ? 0u : 1u);
    EXPECT_NEAR(v.Camera().Zoom(), c.zooms ? before * std::exp(-0.5f) : before, 1e-5);
}

// All bits of the setting must be held, and extra ones do not matter: Ctrl is met by Ctrl+Shift,
// Ctrl+Alt is not met by Ctrl alone, and None is met even with Alt held. The last two rows show
// that a met modifier is not enough if the event is not a scroll.
INSTANTIATE_TEST_SUITE_P(
    Events, WheelTest,
    ::testing::Values(
        WheelCase{ModifierKeys::None, PointerEventKind::Scroll, ModifierKeys::None, true},
        WheelCase{ModifierKeys::None, PointerEventKind::Scroll, ModifierKeys::Alt, true},
        WheelCase{ModifierKeys::Ctrl, PointerEventKind::Scroll, ModifierKeys::None, false},
        WheelCase{ModifierKeys::Ctrl, PointerEventKind::Scroll, ModifierKeys::Ctrl | ModifierKeys::Shift, true},
        WheelCase{ModifierKeys::Ctrl | ModifierKeys::Alt, PointerEventKind::Scroll, ModifierKeys::Ctrl, false},
        WheelCase{ModifierKeys::None, PointerEventKind::Down, ModifierKeys::None, false},
        WheelCase{ModifierKeys::None, PointerEventKind::Move, ModifierKeys::None, false}));

class HoverTooltipTest : public ::testing::Test {
protected:
    HoverTooltipTest() {
        root.Reset();
        root.SetClock(clock);
        root.SetLoader(&loader);
        root.SetLayoutWindowSize({800, 600});
        host->Id = "tooltips";
        root.Root().AddChild(host);
        v.view->TooltipHostWidgetId = "tooltips";
        v.view->TooltipLayoutId = "EDITOR_TIP";
    }
    ~HoverTooltipTest() override {
        // The view goes while the host is still attached; left to member destruction it would go
        // only after the reset. The root outlives this fixture, but the clock and loader lent to
        // it do not.
        v.view.reset();
        root.Reset();
    }

    // The text the shown tooltip's widget was built with.
    std::optional<std::string> ShownText() {
        // The clock moves only by hand, so each call pushes it on by 1000 ms before asking whether
        // the tooltip is showing.
        clock.Advance(1000);
        if (!host->IsShowing() || host->TooltipWidget() == nullptr) return std::nullopt;
        const std::any* text = loader.lastArguments.Find(std::string(TooltipHostControl::TextArgument));
        if (text == nullptr) return std::nullopt;
        // The argument is a function, so the text is fetched at the moment of this call. any_cast
        // needs the exact stored type and throws std::bad_any_cast for another signature.
        return std::any_cast<std::function<std::optional<std::string>()>>(*text)();
    }

    WidgetRoot& root = WidgetRoot::Instance();
    ManualMillisecondClock clock{5000};
    ArgumentLoader loader;
    std::shared_ptr<TooltipHostControl> host = std::make_shared<TooltipHostControl>();
    EditorView v;
};

// A text sent while tooltips are off is dropped, not kept for later. Passing nullopt or disabling
// tooltips takes down the one that is up.
TEST_F(HoverTooltipTest, ToolsShowAndHideTheTextOnlyWhileEnabled) {
    v.view->SetHoverTooltipText("ignored");
    EXPECT_EQ(host->CurrentId(), 0);

    v.view->EnableHoverTooltips();
    v.view->SetHoverTooltipText("Tree (3, 4)");
    EXPECT_EQ(host->TemplateId(), "EDITOR_TIP");
    EXPECT_EQ(ShownText(), "Tree (3, 4)");
    v.view->SetHoverTooltipText(std::nullopt);
    EXPECT_EQ(host->TemplateId(), std::nullopt);

    v.view->SetHoverTooltipText("again");
    v.view->DisableHoverTooltips();
    EXPECT_EQ(host->TemplateId(), std::nullopt);
    EXPECT_FALSE(v.view->HoverTooltipsEnabled());
    v.view->SetHoverTooltipText("off");
    EXPECT_EQ(host->TemplateId(), std::nullopt);
}

TEST_F(HoverTooltipTest, MovingTheViewHidesTheTooltipAndAStillViewLeavesIt) {
    auto tool = std::make_shared<RecordingTool>();
    v.view->SetCurrentTool(tool);
    v.view->EnableHoverTooltips();
    // Takes in the camera's current centre, so that the next Tick compares against it and sees no
    // movement.
    v.view->Tick();
    EXPECT_EQ(v.view->LastViewportCentre(), v.Camera().CentrePosition());

    v.view->SetHoverTooltipText("still");
    v.view->Tick();
    EXPECT_EQ(host->TemplateId(), "EDITOR_TIP");

    // One move shifts the camera directly, the other goes through HandleMouse. Each gets a new
    // text first, so neither finds the tooltip already gone.
    const std::vector<std::function<void()>> moves = {
        [&] { v.Camera().Scroll(40, 0, false); },
        [&] { v.view->HandleMouse(Scroll(ModifierKeys::None, 5)); },
    };
    for (const auto& move : moves) {
        v.view->SetHoverTooltipText("moving");
        move();
        v.view->Tick();
        EXPECT_EQ(host->TemplateId(), std::nullopt);
    }
    EXPECT_EQ(tool->ticks, 4);
}

// No widget has the id "nowhere", so looking up the host would fail. That Tick does not throw
// after a camera move shows that it leaves the host alone while tooltips are off.
TEST_F(HoverTooltipTest, WithTooltipsOffAMovingViewLeavesTheHostAlone) {
    v.view->TooltipHostWidgetId = "nowhere";
    v.Camera().Scroll(40, 0, false);
    EXPECT_NO_THROW(v.view->Tick());

    v.view->EnableHoverTooltips();
    EXPECT_THROW(v.view->SetHoverTooltipText("lost"), NullReferenceError);
}

} // namespace EditorWorldViewControlTests
} // namespace Veltor::Common

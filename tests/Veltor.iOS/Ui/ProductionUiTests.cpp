// The production palette and the selection panel of a skirmish, as a
// player meets them: the palette shows the headquarters' buildings from the
// start, with nothing selected; its icons are large; resting the pointer on
// one shows a tooltip with the item's name, cost and build time; the tab of
// the vehicles shows a factory's; and a click on one of the player's units
// shows its name, health and what it does in the selection panel.

#include "LobbyDriving.h"
#include "MatchDriving.h"
#include "UiDriver/UiDriver.h"
#include "WindowChecks.h"

#include "Veltor.Game/Graphics/Sprites/SpriteFrame.h"
#include "Veltor.Game/Primitives/IntRect.h"
#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Types/TypeIndexedSet.h"
#include "Veltor.Mods.Common/Data/FactionInit.h"
#include "Veltor.Mods.Common/Data/LocationInit.h"
#include "Veltor.Mods.Common/Production/ProductionQueue.h"
#include "Veltor.Mods.Common/UI/Palette/IconGridControl.h"
#include "Veltor.Mods.Common/UI/WorldView/MinimapControl.h"
#include "Veltor.Mods.Common/World/Selectable.h"
#include "Veltor.Mods.Common/World/SelectionSet.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Testing {
namespace ProductionUiTests {

using namespace MatchDriving;
using namespace WindowChecks;
using Widget = UiDriver::Widget;

// An icon of the palette as the player sees it.
struct ShownIcon {
    std::string Name;
    IntRect Rect;
    // The picture's size as it is drawn.
    int32_t PictureWidth = 0;
    int32_t PictureHeight = 0;
    // The player's own queue builds it now.
    bool Buildable = false;
};

struct Palette {
    // The shown queue belongs to the player.
    bool OwnQueue = false;
    std::vector<ShownIcon> Icons;
};

Palette ShownPalette(UiDriver& ui) {
    Palette palette;
    ui.OnGameThread([&palette] {
        SimulationWorld* world = RunningWorld();
        auto* grid = WidgetRoot::Instance().Root().template GetById<Common::IconGridControl>("PRODUCTION_GRID");
        if (world == nullptr || grid == nullptr || !grid->IsVisible() || grid->Source() == nullptr) return;
        palette.OwnQueue = grid->Source()->Entity().Owner() == world->LocalParticipant();
        for (const Common::IconGridIcon& icon : grid->Icons()) {
            ShownIcon shown{std::string(icon.Name), icon.Rect};
            if (icon.Sprite != nullptr) {
                const Float3Vector size = icon.Sprite->Size();
                const float scale = Common::IconGridControl::ScaleToFit(
                    size.X, size.Y, static_cast<float>(grid->IconSize.X), static_cast<float>(grid->IconSize.Y));
                shown.PictureWidth = static_cast<int32_t>(size.X * scale);
                shown.PictureHeight = static_cast<int32_t>(size.Y * scale);
            }
            const Common::ProductionQueue* queue = icon.Source.Get();
            shown.Buildable = icon.Descriptor != nullptr && queue != nullptr && queue->IsUnlocked(*icon.Descriptor);
            palette.Icons.push_back(std::move(shown));
        }
    });
    return palette;
}

std::optional<ShownIcon> BuildableIcon(const Palette& palette, std::string_view suffix) {
    for (const ShownIcon& icon : palette.Icons)
        if (icon.Buildable && icon.Name.ends_with(suffix)) return icon;
    return std::nullopt;
}

Int2Pair Centre(const IntRect& rect) { return {rect.X + rect.Width / 2, rect.Y + rect.Height / 2}; }

// The tooltip's texts once it shows, after the pointer rested on the point.
struct Tooltip {
    std::string Name, Cost, Time;
    IntRect Bounds;
};

std::optional<Tooltip> TooltipAt(UiDriver& ui, Int2Pair point) {
    ui.MovePointer({point.X - 3, point.Y});
    ui.Frames(2);
    ui.MovePointer(point);
    std::optional<Tooltip> shown;
    WaitUntil(
        ui,
        [&] {
            const Widget tree = ui.Tree();
            const Widget* tooltip = tree.Find("PRODUCTION_TOOLTIP");
            if (tooltip == nullptr || !tooltip->Shown) return false;
            const auto text = [tooltip](std::string_view id) {
                const Widget* label = tooltip->Find(id);
                return label != nullptr && label->Shown ? label->Text.value_or("") : std::string();
            };
            shown = Tooltip{text("NAME"), text("COST"), text("TIME"), tooltip->Bounds};
            return !shown->Name.empty();
        },
        200);
    return shown;
}

// The shown text of the widget of that id; empty when it is hidden.
std::string Shown(UiDriver& ui, std::string_view id) { return ShownText(ui, id).value_or(""); }

void ExpectInsideTheWindow(const IntRect& bounds) {
    EXPECT_GE(bounds.X, 0);
    EXPECT_GE(bounds.Y, 0);
    EXPECT_LE(bounds.X + bounds.Width, 1024);
    EXPECT_LE(bounds.Y + bounds.Height, 768);
}

TEST(ProductionUiTest, ThePaletteOffersTheQueuesFromTheStartWithTooltipsAndTheSelectionPanelNamesAUnit) {
    UiDriver ui(ForThisTest());
    StartSkirmish(ui);
    if (HasFatalFailure()) return;
    ui.MovePointer({300, 400});
    ui.Frames(5);

    // Nothing selected, the palette shows the headquarters' buildings, each
    // picture large enough to tell apart.
    EXPECT_EQ(Shown(ui, "SELECTION_NAME"), "") << "the selection panel waits for a selection";
    Palette palette;
    ASSERT_TRUE(WaitUntil(
        ui, [&] { return !(palette = ShownPalette(ui)).Icons.empty(); }, 50))
        << "the palette shows a queue without a selection";
    EXPECT_TRUE(palette.OwnQueue);
    for (const ShownIcon& icon : palette.Icons) {
        SCOPED_TRACE(icon.Name);
        EXPECT_GE(icon.PictureWidth, 40);
        EXPECT_GE(icon.PictureHeight, 40);
    }
    const std::optional<ShownIcon> generator = BuildableIcon(palette, "-generator");
    ASSERT_TRUE(generator.has_value()) << "the player may build a generator";
    ui.SaveFrame("palette-at-start");

    // The pointer resting on it shows its tooltip: name, cost and time.
    {
        const std::optional<Tooltip> tooltip = TooltipAt(ui, Centre(generator->Rect));
        ASSERT_TRUE(tooltip.has_value()) << "a tooltip shows";
        EXPECT_EQ(tooltip->Name, "Generator");
        EXPECT_EQ(tooltip->Cost, "300");
        EXPECT_EQ(tooltip->Time, "00:03") << "60 ticks of 40 ms";
        ExpectInsideTheWindow(tooltip->Bounds);
        const UiDriver::Frame frame = ui.Capture("generator-tooltip");
        EXPECT_GT(LightPixels(frame, tooltip->Bounds), 50) << "its texts are drawn";
    }

    // A factory of the player's: the vehicles' tab shows its vehicles, as
    // large as the buildings, with their tooltips.
    ASSERT_TRUE(ui.OnGameThread([] {
        SimulationWorld* world = RunningWorld();
        ASSERT_NE(world, nullptr);
        ParticipantObject* local = world->LocalParticipant();
        std::optional<PackedCell> hq;
        for (EntityComponentPair<Common::Selectable> pair : world->Components().All<Common::Selectable>())
            if (pair.Entity->Owner() == local && pair.Entity->DescriptorName().ends_with("-hq"))
                hq = pair.Entity->Location();
        ASSERT_TRUE(hq.has_value());
        TypeIndexedSet values;
        // Beside the headquarters, towards the map's middle.
        const int32_t dx = hq->X() < 24 ? 5 : -5;
        const int32_t dy = hq->Y() < 24 ? 5 : -5;
        values.Add(std::make_shared<Common::LocationInit>(PackedCell(hq->X() + dx, hq->Y() + dy)));
        values.Add(std::make_shared<OwnerInit>(*local));
        values.Add(std::make_shared<Common::FactionInit>(local->FactionName()));
        world->CreateEntityInWorld(local->FactionName() + "-factory", values);
    }));
    ui.MovePointer({300, 400});
    ASSERT_TRUE(WaitUntil(
        ui, [&] { return !ui.Tree().Find("PRODUCTION_TAB_VEHICLES")->Disabled; }, 50))
        << "the vehicles' tab opens with the factory";
    ASSERT_TRUE(ui.Click("PRODUCTION_TAB_VEHICLES"));
    std::optional<ShownIcon> vehicle;
    ASSERT_TRUE(WaitUntil(
        ui,
        [&] {
            palette = ShownPalette(ui);
            return (vehicle = BuildableIcon(palette, "-hauler")).has_value();
        },
        50))
        << "the palette shows the factory's vehicles";
    for (const ShownIcon& icon : palette.Icons) {
        SCOPED_TRACE(icon.Name);
        EXPECT_GE(icon.PictureWidth, 40);
        EXPECT_GE(icon.PictureHeight, 40);
    }
    {
        const std::optional<Tooltip> tooltip = TooltipAt(ui, Centre(vehicle->Rect));
        ASSERT_TRUE(tooltip.has_value()) << "a tooltip shows";
        EXPECT_EQ(tooltip->Name, "Hauler");
        EXPECT_EQ(tooltip->Cost, "600");
        EXPECT_EQ(tooltip->Time, "00:03") << "75 ticks of 40 ms";
        ExpectInsideTheWindow(tooltip->Bounds);
        ui.SaveFrame("hauler-tooltip");
    }

    // A click on one of the player's armed units, brought into view by the
    // radar, selects it; the panel names it with its health and what it
    // does.
    struct Unit {
        uint32_t Id = 0;
        Int2Pair Cell;
        std::string Kind;
    };
    std::vector<Unit> armed;
    ui.OnGameThread([&armed] {
        SimulationWorld* world = RunningWorld();
        if (world == nullptr) return;
        for (EntityComponentPair<Common::Selectable> pair : world->Components().All<Common::Selectable>()) {
            const SimEntity& entity = *pair.Entity;
            const std::string& kind = entity.DescriptorName();
            if (entity.Owner() == world->LocalParticipant() && (kind.ends_with("-scout") || kind.ends_with("-skimmer")))
                armed.push_back(Unit{entity.ID(), {entity.Location().X(), entity.Location().Y()}, kind});
        }
    });
    ASSERT_GE(armed.size(), 2u) << "the player starts with two armed units";
    const Unit unit = armed.front();
    const auto selection = [&ui] {
        std::vector<uint32_t> ids;
        ui.OnGameThread([&ids] {
            if (SimulationWorld* world = RunningWorld())
                for (const SimEntity* entity : Common::SelectionSet::OfWorld(*world).Selected())
                    ids.push_back(entity->ID());
        });
        return ids;
    };
    // The radar brings the unit into view, and a click (with Shift: added
    // to the selection) selects it.
    const auto clickOn = [&](const Unit& target, uint16_t modifiers, const std::vector<uint32_t>& expected) {
        std::optional<Int2Pair> onRadar;
        ui.OnGameThread([&onRadar, cell = target.Cell] {
            if (auto* radar = WidgetRoot::Instance().Root().template GetById<Common::MinimapControl>("RADAR"))
                onRadar = radar->CellToMinimap(PackedCell(cell.X, cell.Y));
        });
        ASSERT_TRUE(onRadar.has_value());
        ui.ClickAt(*onRadar);
        ui.MovePointer({300, 400});
        ui.Frames(2);
        for (int32_t attempt = 0; attempt < 5 && selection() != expected; ++attempt) {
            const std::optional<Int2Pair> at = ui.CellOnScreen(target.Cell);
            ASSERT_TRUE(at.has_value());
            ui.ClickAt(*at, modifiers);
            ui.Frames(2);
        }
        ASSERT_EQ(selection(), expected) << "a click selects the unit";
    };
    clickOn(unit, 0, {unit.Id});
    if (HasFatalFailure()) return;
    ui.MovePointer({300, 400});
    const bool scout = unit.Kind.ends_with("-scout");
    EXPECT_TRUE(WaitForText(ui, "SELECTION_NAME", scout ? "Scout" : "Skimmer", 30));
    EXPECT_EQ(Shown(ui, "SELECTION_HEALTH"), scout ? "Health 300 / 300" : "Health 320 / 320");
    EXPECT_EQ(Shown(ui, "SELECTION_DESCRIPTION"),
              scout ? "Fast and lightly armed." : "Quick and a little tough, with a short reach.");
    {
        const UiDriver::Frame frame = ui.Capture("unit-selected");
        const Widget tree = ui.Tree();
        for (std::string_view id : {"SELECTION_NAME", "SELECTION_HEALTH", "SELECTION_DESCRIPTION"}) {
            const Widget* label = tree.Find(id);
            ASSERT_NE(label, nullptr) << id;
            EXPECT_GT(LightPixels(frame, label->Bounds), 5) << id << " is drawn";
            ExpectInsideTheWindow(label->Bounds);
        }
    }

    // With a second unit added the panel names the first and counts the
    // other.
    clickOn(armed[1], KMOD_LSHIFT, {unit.Id, armed[1].Id});
    if (HasFatalFailure()) return;
    EXPECT_TRUE(WaitForText(ui, "SELECTION_NAME", scout ? "Scout and 1 more" : "Skimmer and 1 more", 30));
}

} // namespace ProductionUiTests
} // namespace Veltor::Testing

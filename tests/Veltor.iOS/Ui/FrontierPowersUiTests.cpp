// The frontier package's support powers as a player uses them in a
// skirmish started from the menus: a capacitor and an airfield of the
// player's show their powers' icons in the charge timer palette beside the
// side bar; once charged, a click on the capacitor's icon switches its
// discharge on, and a click on the airfield's opens the aiming mode, in
// which a click on the ground flies the gunships in there.

#include "LayoutFit.h"
#include "MatchDriving.h"
#include "UiDriver/UiDriver.h"
#include "WindowChecks.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Primitives/Int2Pair.h"
#include "Veltor.Game/Primitives/IntRect.h"
#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Types/TypeIndexedSet.h"
#include "Veltor.Mods.Common/Abilities/ChargeTimer.h"
#include "Veltor.Mods.Common/Data/FactionInit.h"
#include "Veltor.Mods.Common/Data/LocationInit.h"
#include "Veltor.Mods.Common/UI/Aiming/ChargeTargetInputMode.h"
#include "Veltor.Mods.Common/UI/Palette/ChargeTimerPaletteControl.h"
#include "Veltor.Mods.Tesk/Rules/Abilities/ToggledChargeTimer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Testing {
namespace FrontierPowersUiTests {

using MatchDriving::RunningWorld;
using MatchDriving::WaitUntil;

// Over the side bar: no edge scrolling, no world under the pointer.
constexpr Int2Pair RestingPointer{900, 500};

// The player's headquarters' cell; none before the match runs.
std::optional<PackedCell> HeadquartersCell(SimulationWorld& world) {
    for (const auto& [id, entity] : world.EntitiesById())
        if (entity->Owner() == world.LocalParticipant() && entity->InWorld() &&
            entity->DescriptorName().ends_with("-hq"))
            return entity->Location();
    return std::nullopt;
}

// A building of the kind for the player, the cells apart from its
// headquarters given towards the map's middle, as placing it would leave
// it.
bool GiveBuilding(UiDriver& ui, std::string_view kind, int32_t apartX, int32_t apartY) {
    bool made = false;
    ui.OnGameThread([&made, kind, apartX, apartY] {
        SimulationWorld* world = RunningWorld();
        if (world == nullptr || world->LocalParticipant() == nullptr) return;
        const std::optional<PackedCell> hq = HeadquartersCell(*world);
        if (!hq) return;
        const IntRect bounds = world->Map()->Bounds();
        const int32_t dx = hq->X() < bounds.X + bounds.Width / 2 ? apartX : -apartX;
        const int32_t dy = hq->Y() < bounds.Y + bounds.Height / 2 ? apartY : -apartY;
        ParticipantObject& local = *world->LocalParticipant();
        TypeIndexedSet values;
        values.Add(std::make_shared<Common::LocationInit>(PackedCell(hq->X() + dx, hq->Y() + dy)));
        values.Add(std::make_shared<OwnerInit>(local));
        values.Add(std::make_shared<Common::FactionInit>(local.FactionName()));
        made = world->CreateEntityInWorld(std::string(kind), values) != nullptr;
    });
    ui.Frames(3);
    return made;
}

struct PaletteIcon {
    std::string Key;
    IntRect Rect;
    bool Ready = false;
};

std::vector<PaletteIcon> PaletteIcons(UiDriver& ui) {
    std::vector<PaletteIcon> icons;
    ui.OnGameThread([&icons] {
        auto* palette =
            WidgetRoot::Instance().Root().GetById<Common::ChargeTimerPaletteControl>("CHARGE_TIMER_PALETTE");
        if (palette == nullptr) return;
        for (const Common::ChargeTimerPaletteIcon& icon : palette->Icons())
            icons.push_back({icon.Entry->Key(), icon.Rect, icon.Entry->IsReady()});
    });
    return icons;
}

std::optional<PaletteIcon> IconOf(UiDriver& ui, std::string_view key) {
    for (const PaletteIcon& icon : PaletteIcons(ui))
        if (icon.Key == key) return icon;
    return std::nullopt;
}

Int2Pair Centre(const IntRect& r) { return {r.X + r.Width / 2, r.Y + r.Height / 2}; }

// The player's gunships and how many of them stand within the cells of the
// cell.
std::pair<int32_t, int32_t> OwnGunships(UiDriver& ui, Int2Pair cell, int32_t within) {
    std::pair<int32_t, int32_t> counts{0, 0};
    ui.OnGameThread([&counts, cell, within] {
        SimulationWorld* world = RunningWorld();
        if (world == nullptr) return;
        for (const auto& [id, entity] : world->EntitiesById()) {
            if (entity->Owner() != world->LocalParticipant() || !entity->InWorld() ||
                entity->DescriptorName() != "gunship")
                continue;
            counts.first += 1;
            const PackedCell at = entity->Location();
            if (std::abs(at.X() - cell.X) <= within && std::abs(at.Y() - cell.Y) <= within) counts.second += 1;
        }
    });
    return counts;
}

TEST(FrontierPowersUiTest, APlayerSwitchesACapacitorOnAndCallsGunshipsToAPickedCellFromThePalette) {
    UiDriver::Options options = WindowChecks::ForThisTest();
    options.Package = "frontier";
    UiDriver ui(options);
    MatchDriving::StartSkirmish(ui, "Passive computer");
    if (HasFatalFailure()) return;
    ui.MovePointer(RestingPointer);
    ui.Frames(5);
    // Other powers of the player's (its start's own) may stand in the
    // palette too: these three come with their buildings, in their order.
    const std::vector<std::string> keys{"CapacitorCharge", "AirDelivery", "ReconFlare"};
    const auto ours = [&ui, &keys] {
        std::vector<PaletteIcon> found;
        for (const PaletteIcon& icon : PaletteIcons(ui))
            if (std::find(keys.begin(), keys.end(), icon.Key) != keys.end()) found.push_back(icon);
        return found;
    };
    EXPECT_TRUE(ours().empty()) << "no such powers before the player owns their buildings";

    ASSERT_TRUE(GiveBuilding(ui, "capacitor", 4, 0));
    ASSERT_TRUE(GiveBuilding(ui, "airfield", 0, 4));
    ASSERT_TRUE(WaitUntil(
        ui, [&ours] { return ours().size() == 3; }, 30))
        << "an icon for each power: the capacitor's, the airfield's delivery and flare";
    {
        const std::vector<PaletteIcon> icons = ours();
        for (std::size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(icons[i].Key, keys[i]) << "in the powers' order";
        // In the window, clear of the side bar, the notices and the chat.
        const UiDriver::Widget tree = ui.Tree();
        for (const PaletteIcon& icon : icons) {
            EXPECT_TRUE(LayoutFit::Inside(icon.Rect, IntRect(0, 0, 1024, 768))) << icon.Key << " shows in the window";
            for (const char* other : {"SIDEBAR", "NOTIFICATIONS_LOG", "CHAT_PANEL", "MATCH_CLOCK"}) {
                const UiDriver::Widget* w = tree.Find(other);
                if (w == nullptr || !w->Shown) continue;
                EXPECT_FALSE(LayoutFit::Overlap(icon.Rect, w->Bounds))
                    << icon.Key << " over " << LayoutFit::Describe(*w);
            }
        }
        EXPECT_FALSE(icons[0].Ready);

        // Over an icon, its tooltip names the power and says what it does.
        ui.MovePointer(Centre(icons[0].Rect));
        EXPECT_TRUE(WaitUntil(
            ui,
            [&ui] {
                const UiDriver::Widget shown = ui.Tree();
                const UiDriver::Widget* tip = shown.Find("CHARGE_TIMER_TOOLTIP");
                const UiDriver::Widget* name = tip != nullptr ? tip->Find("NAME") : nullptr;
                return tip != nullptr && tip->Shown && name != nullptr && name->Text == "Discharge" &&
                       LayoutFit::Inside(tip->Bounds, IntRect(0, 0, 1024, 768));
            },
            30))
            << "the capacitor's tooltip shows in the window";
        ui.SaveFrame("tooltip");
        ui.MovePointer(RestingPointer);
    }
    ui.SaveFrame("charging");

    // The capacitor, charged, is switched on by a click on its icon.
    MatchDriving::PlayTicks(ui, 510);
    {
        const std::optional<PaletteIcon> capacitor = IconOf(ui, "CapacitorCharge");
        ASSERT_TRUE(capacitor.has_value());
        ASSERT_TRUE(capacitor->Ready) << "charged after 500 ticks";
        ui.ClickAt(Centre(capacitor->Rect));
        ui.MovePointer(RestingPointer);
    }
    const auto running = [&ui] {
        bool on = false;
        ui.OnGameThread([&on] {
            SimulationWorld* world = RunningWorld();
            if (world == nullptr || world->LocalParticipant() == nullptr) return;
            auto* palette =
                WidgetRoot::Instance().Root().GetById<Common::ChargeTimerPaletteControl>("CHARGE_TIMER_PALETTE");
            if (palette == nullptr) return;
            for (const Common::ChargeTimerPaletteIcon& icon : palette->Icons())
                if (const auto* timer = dynamic_cast<const Tesk::ToggledChargeTimer*>(icon.Entry))
                    on = timer->Running();
        });
        return on;
    };
    EXPECT_TRUE(WaitUntil(ui, running, 30)) << "the click switches the capacitor on";
    ui.SaveFrame("capacitor-on");

    // The airfield, charged, opens its aiming mode; a click on the ground
    // flies the gunships in there.
    MatchDriving::PlayTicks(ui, 1000);
    const std::optional<PaletteIcon> airfield = IconOf(ui, "AirDelivery");
    ASSERT_TRUE(airfield.has_value());
    ASSERT_TRUE(airfield->Ready) << "charged after 1500 ticks";
    ui.ClickAt(Centre(airfield->Rect));
    ui.MovePointer(RestingPointer);
    ui.Frames(2);
    bool aiming = false;
    std::string mode;
    ui.OnGameThread([&aiming, &mode] {
        if (SimulationWorld* world = RunningWorld()) {
            aiming = dynamic_cast<Common::ChargeTargetInputMode*>(world->InputMode()) != nullptr;
            if (world->InputMode() != nullptr) mode = world->InputMode()->Type().Name();
        }
    });
    ASSERT_TRUE(aiming) << "the click opens the delivery's aiming mode, not " << mode;
    std::optional<Int2Pair> target;
    ui.OnGameThread([&target] {
        if (SimulationWorld* world = RunningWorld())
            if (const std::optional<PackedCell> hq = HeadquartersCell(*world)) {
                const IntRect bounds = world->Map()->Bounds();
                const int32_t dx = hq->X() < bounds.X + bounds.Width / 2 ? 6 : -6;
                target = Int2Pair{hq->X() + dx, hq->Y()};
            }
    });
    ASSERT_TRUE(target.has_value());
    const std::optional<Int2Pair> onScreen = ui.CellOnScreen(*target);
    ASSERT_TRUE(onScreen.has_value()) << "the picked cell, beside the base, is in view";
    ui.ClickAt(*onScreen);
    ui.MovePointer(RestingPointer);
    EXPECT_TRUE(WaitUntil(
        ui, [&] { return OwnGunships(ui, *target, 2).second == 2; }, 60))
        << "two gunships arrive around the picked cell";
    ui.SaveFrame("gunships");
    EXPECT_FALSE(IconOf(ui, "AirDelivery")->Ready) << "the delivery charges again";
}

} // namespace FrontierPowersUiTests
} // namespace Veltor::Testing

#pragma once

// The three row templates of a lobby slot list, built in code with the
// cells the row set-up of each kind needs: an editable row has buttons and
// the name input, a read-only one labels as well (the admin's buttons) and
// the player menu, an empty one the slot's label, menu and join button.
// Shared by the lobby's tests, benchmark and fuzz target.

#include "Veltor.Game/Primitives/IntRect.h"
#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Mods.Common/UI/Controls/ChoiceButtonControl.h"
#include "Veltor.Mods.Common/UI/Controls/ClickableControl.h"
#include "Veltor.Mods.Common/UI/Lobby/ClientTooltipRegionControl.h"
#include "Veltor.Mods.Common/UI/Displays/ColourBlockControl.h"
#include "Veltor.Mods.Common/UI/Lobby/LobbyHelpers.h"
#include "Veltor.Mods.Common/UI/Lobby/LobbyPanel.h"
#include "Veltor.Mods.Common/UI/Displays/PictureControl.h"
#include "Veltor.Mods.Common/UI/Controls/TextInputControl.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"
#include "Veltor.Mods.Common/UI/Controls/ToggleBoxControl.h"

#include "TestSupport/Widgets/WidgetParts.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace Veltor::Testing {

// A child of that id and bounds, in the "Regular" font where it has one.
template <class T>
std::shared_ptr<T> LobbySlotCell(WidgetNode& parent, std::string_view id, IntRect bounds) {
    return AddRegularWidgetPart<T>(parent, id, bounds);
}

enum class LobbySlotRowKind { Editable, ReadOnly, Empty };

inline void AddLobbySlotRowCells(WidgetNode& row, LobbySlotRowKind kind) {
    using namespace Veltor::Common;
    using H = LobbyHelpers;
    if (kind == LobbySlotRowKind::Empty) {
        LobbySlotCell<TextLabelControl>(row, H::NameId, {20, 0, 80, 20});
        LobbySlotCell<ChoiceButtonControl>(row, H::SlotMenuButtonId, {20, 0, 80, 20});
        LobbySlotCell<ClickableControl>(row, LobbyPanel::JoinButtonId, {100, 0, 200, 20});
        return;
    }
    const bool editable = kind == LobbySlotRowKind::Editable;
    auto latency = LobbySlotCell<ContainerWidget>(row, H::LatencyIndicatorId, {0, 0, 20, 20});
    LobbySlotCell<ColourBlockControl>(*latency, H::LatencyColourId, {2, 2, 16, 16});
    LobbySlotCell<ClientTooltipRegionControl>(row, H::LatencyRegionId, {0, 0, 20, 20});
    if (editable) {
        auto name = LobbySlotCell<TextInputControl>(row, H::NameId, {20, 0, 80, 20});
        LobbySlotCell<PictureControl>(*name, H::NameIconId, {0, 0, 20, 20});
        LobbySlotCell<ChoiceButtonControl>(row, H::SlotMenuButtonId, {20, 0, 80, 20});
        auto colour = LobbySlotCell<ChoiceButtonControl>(row, H::ColourButtonId, {100, 0, 30, 20});
        LobbySlotCell<ColourBlockControl>(*colour, H::ColourBlockId, {2, 2, 10, 16});
    } else {
        LobbySlotCell<TextLabelControl>(row, H::NameId, {20, 0, 80, 20});
        LobbySlotCell<PictureControl>(row, H::NameIconId, {20, 0, 20, 20});
        LobbySlotCell<ChoiceButtonControl>(row, H::PlayerMenuButtonId, {20, 0, 80, 20});
        LobbySlotCell<ColourBlockControl>(row, H::ColourBlockId, {100, 0, 30, 20});
    }
    std::shared_ptr<WidgetNode> faction;
    if (editable)
        faction = LobbySlotCell<ChoiceButtonControl>(row, H::FactionButtonId, {130, 0, 60, 20});
    else
        faction = LobbySlotCell<ContainerWidget>(row, H::FactionButtonId, {130, 0, 60, 20});
    LobbySlotCell<TextLabelControl>(*faction, H::FactionNameId, {20, 0, 40, 20});
    LobbySlotCell<PictureControl>(*faction, H::FactionFlagId, {0, 0, 20, 20});
    int32_t x = 190;
    for (auto [button, label] :
         {std::pair{H::TeamButtonId, H::TeamLabelId}, std::pair{H::HandicapButtonId, H::HandicapLabelId},
          std::pair{H::SpawnButtonId, H::SpawnLabelId}}) {
        LobbySlotCell<ChoiceButtonControl>(row, button, {x, 0, 25, 20});
        if (!editable) LobbySlotCell<TextLabelControl>(row, label, {x, 0, 25, 20});
        x += 25;
    }
    if (editable)
        LobbySlotCell<ToggleBoxControl>(row, H::ReadyCheckboxId, {x, 0, 20, 20});
    else
        LobbySlotCell<PictureControl>(row, H::ReadyIndicatorId, {x, 0, 20, 20});
    LobbySlotCell<TextLabelControl>(row, H::MapStatusTextId, {x, 0, 20, 20});
    LobbySlotCell<TextLabelControl>(row, H::MapStatusDetailId, {x, 0, 20, 20});
}

// The editable, read-only and empty templates, added to the list.
inline void AddLobbySlotTemplates(WidgetNode& list) {
    using Veltor::Common::LobbyPanel;
    const std::pair<std::string_view, LobbySlotRowKind> templates[] = {
        {LobbyPanel::EditableSlotTemplateId, LobbySlotRowKind::Editable},
        {LobbyPanel::ReadOnlySlotTemplateId, LobbySlotRowKind::ReadOnly},
        {LobbyPanel::EmptySlotTemplateId, LobbySlotRowKind::Empty}};
    for (const auto& [id, kind] : templates)
        AddLobbySlotRowCells(*LobbySlotCell<ContainerWidget>(list, id, {0, 0, 300, 20}), kind);
}

} // namespace Veltor::Testing

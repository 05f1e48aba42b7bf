#pragma once

// The lobby window built in code: its controls (map area, page container,
// both page bars, start, leave, change map, slot menu, reset, settings, chat
// list, chat mode and chat input) and the page templates it loads (the map
// preview, the slot page with its header, list and row templates, the
// options, music and server pages, the force-start page), all without
// logic. Shared by the lobby's tests, benchmark and fuzz targets.

#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Services/WidgetArgs.h"
#include "Veltor.Game/Services/WidgetLoader.h"
#include "Veltor.Mods.Common/UI/Controls/ChoiceButtonControl.h"
#include "Veltor.Mods.Common/UI/Controls/ClickableControl.h"
#include "Veltor.Mods.Common/UI/Lobby/LobbyPanel.h"
#include "Veltor.Mods.Common/UI/Lists/ScrollAreaControl.h"
#include "Veltor.Mods.Common/UI/Controls/TextInputControl.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"

#include "TestSupport/Widgets/LobbySlotTemplates.h"

#include <memory>
#include <string>
#include <string_view>

namespace Veltor::Testing {

// The window's controls besides the page container (AddLobbyPageContainer).
inline void AddLobbyControls(WidgetNode& window) {
    using Veltor::Common::LobbyPanel;
    using namespace Veltor::Common;
    LobbySlotCell<TextLabelControl>(window, LobbyPanel::ServerNameId, {0, 0, 200, 10});
    LobbySlotCell<ContainerWidget>(window, LobbyPanel::MapAreaId, {300, 0, 100, 100});
    for (const std::string_view barId : {LobbyPanel::SkirmishPageBarId, LobbyPanel::NetworkPageBarId}) {
        auto bar = LobbySlotCell<ContainerWidget>(window, barId, {0, 200, 300, 20});
        LobbySlotCell<ClickableControl>(*bar, LobbyPanel::SlotsTabId, {0, 0, 75, 20});
        LobbySlotCell<ClickableControl>(*bar, LobbyPanel::OptionsTabId, {75, 0, 75, 20});
        LobbySlotCell<ClickableControl>(*bar, LobbyPanel::MusicTabId, {150, 0, 75, 20});
        if (barId == LobbyPanel::NetworkPageBarId)
            LobbySlotCell<ClickableControl>(*bar, LobbyPanel::ServersTabId, {225, 0, 75, 20});
    }
    LobbySlotCell<ClickableControl>(window, LobbyPanel::StartButtonId, {300, 280, 100, 20});
    LobbySlotCell<ClickableControl>(window, LobbyPanel::LeaveButtonId, {300, 260, 100, 20});
    LobbySlotCell<ClickableControl>(window, LobbyPanel::ChangeMapButtonId, {300, 100, 100, 20});
    LobbySlotCell<ChoiceButtonControl>(window, LobbyPanel::SlotMenuButtonId, {300, 120, 100, 20});
    LobbySlotCell<ClickableControl>(window, LobbyPanel::ResetOptionsButtonId, {300, 120, 100, 20});
    LobbySlotCell<ClickableControl>(window, LobbyPanel::SettingsButtonId, {300, 140, 100, 20});
    LobbySlotCell<ClickableControl>(window, LobbyPanel::ChatModeButtonId, {0, 300, 40, 20});
}

inline std::shared_ptr<ContainerWidget> AddLobbyPageContainer(WidgetNode& window) {
    return LobbySlotCell<ContainerWidget>(window, Veltor::Common::LobbyPanel::PageContainerId, {0, 20, 300, 180});
}

// The whole window: controls, chat list and input, and the page container.
inline void AddLobbyWindow(WidgetNode& window) {
    using Veltor::Common::LobbyPanel;
    LobbySlotCell<Veltor::Common::ScrollAreaControl>(window, LobbyPanel::ChatListId, {0, 220, 300, 80});
    LobbySlotCell<Veltor::Common::TextInputControl>(window, LobbyPanel::ChatInputId, {40, 300, 260, 20});
    AddLobbyControls(window);
    AddLobbyPageContainer(window);
}

// Fills a page template of the lobby by its id; false for another id.
inline bool BuildLobbyPage(std::string_view id, WidgetNode& page) {
    using Veltor::Common::LobbyPanel;
    using namespace Veltor::Common;
    if (id == LobbyPanel::SlotPageTemplateId) {
        page.Bounds = {0, 0, 300, 180};
        auto header = LobbySlotCell<ContainerWidget>(page, LobbyPanel::SlotHeaderId, {0, 0, 300, 10});
        for (std::string_view cell : LobbyPanel::SlotHeaderCellIds)
            LobbySlotCell<TextLabelControl>(*header, cell, {0, 0, 40, 10});
        for (std::string_view heading : {LobbyPanel::HandicapHeadingId, LobbyPanel::ReadinessHeadingId})
            LobbySlotCell<TextLabelControl>(*header, heading, {0, 0, 40, 10});
        auto list = LobbySlotCell<ScrollAreaControl>(page, LobbyPanel::SlotListId, {0, 10, 300, 170});
        AddLobbySlotTemplates(*list);
        return true;
    }
    if (id == LobbyPanel::ForceStartPageTemplateId) {
        LobbySlotCell<ContainerWidget>(page, LobbyPanel::ForceStartNoticeId, {0, 0, 300, 20});
        LobbySlotCell<ClickableControl>(page, LobbyPanel::ForceStartAcceptId, {0, 40, 60, 20});
        LobbySlotCell<ClickableControl>(page, LobbyPanel::ForceStartCancelId, {80, 40, 60, 20});
        return true;
    }
    return id == LobbyPanel::MapPreviewTemplateId || id == LobbyPanel::OptionsPageTemplateId ||
           id == LobbyPanel::MusicPageTemplateId || id == LobbyPanel::ServerPageId;
}

// Builds the lobby's page templates under their parents.
class LobbyPageLoader final : public WidgetLoader {
public:
    std::shared_ptr<WidgetNode> LoadWidget(std::string_view id, WidgetNode* parent, WidgetArgs&) override {
        auto page = std::make_shared<ContainerWidget>();
        page->Id = std::string(id);
        if (!BuildLobbyPage(id, *page)) throw std::out_of_range("No lobby page " + std::string(id));
        if (parent != nullptr) parent->AddChild(page);
        return page;
    }
};

} // namespace Veltor::Testing

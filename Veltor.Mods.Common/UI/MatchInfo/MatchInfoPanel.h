#pragma once

// The match information window: up to five tabs (mission, objectives,
// developer, chat, match options), each with its container, offered by the
// match's state: objectives after a script failure or with a world
// component that names an objectives panel, the mission with a briefing,
// match options always, the developer tab with the session's developer
// option and a local participant, chat with more than one client. One tab
// button per offered tab in the strip for that many tabs; each container is
// filled once by its template, and only the active tab's is shown. The
// window's title is the map's first category and title.

#include "Veltor.Game/Services/WidgetArgs.h"
#include "Veltor.Game/Services/WidgetLogic.h"

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {
class MapCacheEntry;
class SimulationWorld;
class WidgetNode;
} // namespace Veltor

namespace Veltor::Common {

class ClickableControl;

enum class MatchInfoTab : int32_t {
    Automatic = 0,
    Mission = 1,
    Objectives = 2,
    Developer = 3,
    Chat = 4,
    MatchOptions = 5
};

class MatchInfoPanel final : public WidgetLogic {
public:
    using MapEntryLookup = std::function<const MapCacheEntry*(std::string_view mapId)>;

    // "<StripPrefix><tab count>" and "<ButtonPrefix><tab number from 1>".
    static constexpr std::string_view StripPrefix = "TAB_CONTAINER_";
    static constexpr std::string_view ButtonPrefix = "BUTTON";
    static constexpr std::string_view TitleId = "TITLE";
    static constexpr std::string_view TitleSeparator = ": ";
    static constexpr std::string_view ErrorPanelTemplate = "SCRIPT_ERROR_PANEL";
    static constexpr std::string_view ChatTemplate = "CHAT_TAB_PANEL";
    // The session option of the developer tab.
    static constexpr std::string_view DeveloperOptionKey = "debugprivileges";
    // The session's developer option; its default is the local
    // participant's debug privilege configuration's.
    static bool DeveloperOptionEnabled(const SimulationWorld& world);

    // Window arguments: the world, a MapEntryLookup, the MatchInfoTab to
    // start with, the objectives panel's argument (held as a std::any value,
    // handed on as it is) and its parameterless action.
    static constexpr std::string_view WorldArgument = "world";
    static constexpr std::string_view MapEntryArgument = "mapEntry";
    static constexpr std::string_view InitialTabArgument = "initialTab";
    static constexpr std::string_view ObjectivesArgument = "objectivesArgument";
    static constexpr std::string_view ObjectivesActionArgument = "objectivesAction";
    // What the match options panel is given.
    static constexpr std::string_view GetMapArgument = "getMap";
    static constexpr std::string_view ConfigurationDisabledArgument = "configurationDisabled";

    struct TabEntry {
        std::string ContainerId;
        std::string LabelKey;
        void (MatchInfoPanel::*Setup)(ClickableControl* button, WidgetNode& container);
    };

    // NullReferenceError for a missing tab container, chat container or
    // title label; the loader's errors for a template.
    MatchInfoPanel(WidgetNode& widget, MapEntryLookup mapEntry, SimulationWorld& world, MatchInfoTab initialTab,
                   std::any objectivesArgument, std::function<void()> objectivesAction);

    static std::unique_ptr<MatchInfoPanel> Create(WidgetNode& widget, const MapEntryLookup& mapEntry,
                                                  SimulationWorld& world, const MatchInfoTab& initialTab,
                                                  const std::any& objectivesArgument,
                                                  const std::function<void()>& objectivesAction) {
        return std::make_unique<MatchInfoPanel>(widget, mapEntry, world, initialTab, objectivesArgument,
                                                objectivesAction);
    }

    const std::vector<MatchInfoTab>& OfferedTabs() const noexcept { return offered_; }
    MatchInfoTab ActiveTab() const noexcept { return active_; }
    bool ScriptFailed() const noexcept { return scriptFailed_; }
    // The map cache's entry of the world's map.
    const MapCacheEntry* CurrentMapEntry() const;
    bool IsGameOver() const;
    // Takes the focus from the chat input in the container.
    static void YieldChatFocus(WidgetNode& container);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    void SetupObjectivesTab(ClickableControl* button, WidgetNode& container);
    void SetupMissionTab(ClickableControl* button, WidgetNode& container);
    void SetupMatchOptionsTab(ClickableControl* button, WidgetNode& container);
    void SetupDeveloperTab(ClickableControl* button, WidgetNode& container);
    void SetupChatTab(ClickableControl* button, WidgetNode& container);
    void Load(std::string_view templateId, WidgetNode& container, WidgetArgs& args);

    SimulationWorld& world_;
    MapEntryLookup mapEntry_;
    std::any objectivesArgument_;
    std::function<void()> objectivesAction_;
    std::optional<std::string> objectivesPanelId_;
    std::map<MatchInfoTab, TabEntry> tabs_;
    std::vector<MatchInfoTab> offered_;
    MatchInfoTab active_;
    bool scriptFailed_ = false;
    WidgetNode* chatContainer_ = nullptr;
};

} // namespace Veltor::Common

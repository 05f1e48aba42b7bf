/*
 * Builds the match information window in one pass of the constructor. It first collects the
 * offered tabs, since their number selects the button strip, then binds each tab's button and
 * container and runs that tab's setup method. The setup methods gather arguments and pass them to
 * Load, which adds the world and the command manager and loads the template into the container.
 * Afterwards active_ alone ties the parts together: clicks write it, visibility and button
 * emphasis read it. The callbacks capture this, so the panel must outlive the widgets' use of
 * them.
 */
#include "Veltor.Mods.Common/UI/MatchInfo/MatchInfoPanel.h"

#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Network/FrameCommandManager.h"
#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Game/Session/SessionInfo.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Debug/DebugPrivilegeComponentConfig.h"
#include "Veltor.Mods.Common/Interfaces/Presentation/ObjectivesPanelSource.h"
#include "Veltor.Mods.Common/Scripting/ScriptComponent.h"
#include "Veltor.Mods.Common/UI/Controls/ClickableControl.h"
#include "Veltor.Mods.Common/UI/Chat/InMatchChatPanel.h"
#include "Veltor.Mods.Common/UI/MatchInfo/MissionBriefingPanel.h"
#include "Veltor.Mods.Common/UI/Servers/ServerJoinParts.h"
#include "Veltor.Mods.Common/UI/Controls/TextInputControl.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"

#include <utility>

namespace Veltor::Common {

namespace {

// Null when the world has another kind of command manager or none. There is then no chat tab, and
// the developer option rests on its default.
FrameCommandManager* InfoPanelManager(const SimulationWorld& world) {
    return dynamic_cast<FrameCommandManager*>(world.CommandManager());
}

} // namespace

MatchInfoPanel::MatchInfoPanel(WidgetNode& widget, MapEntryLookup mapEntry, SimulationWorld& world,
                               MatchInfoTab initialTab, std::any objectivesArgument,
                               std::function<void()> objectivesAction)
    : world_(world), mapEntry_(std::move(mapEntry)), objectivesArgument_(std::move(objectivesArgument)),
      objectivesAction_(std::move(objectivesAction)), active_(initialTab) {
    // Each entry gives the container id, the label key and the setup method. The ids of the
    // mission, options and developer containers also name their templates. Automatic has no entry,
    // so at() would throw for it.
    tabs_[MatchInfoTab::Objectives] = {"OBJECTIVES_PANEL", "menu-match-info-objectives",
                                       &MatchInfoPanel::SetupObjectivesTab};
    tabs_[MatchInfoTab::Mission] = {"MISSION_PANEL", "menu-match-info-mission", &MatchInfoPanel::SetupMissionTab};
    tabs_[MatchInfoTab::MatchOptions] = {"MATCH_OPTIONS_PANEL", "menu-match-info-options",
                                         &MatchInfoPanel::SetupMatchOptionsTab};
    tabs_[MatchInfoTab::Developer] = {"DEVELOPER_PANEL", "menu-match-info-debug", &MatchInfoPanel::SetupDeveloperTab};
    tabs_[MatchInfoTab::Chat] = {"CHAT_PANEL", "menu-match-info-chat", &MatchInfoPanel::SetupChatTab};

    SimEntity* worldEntity = world.WorldEntity();
    if (worldEntity != nullptr) {
        if (const ScriptComponent* scripts = worldEntity->GetOrDefault<ScriptComponent>())
            scriptFailed_ = scripts->FatalErrorOccurred();
        for (ObjectivesPanelSource& source : worldEntity->All<ObjectivesPanelSource>()) {
            objectivesPanelId_ = source.ObjectivesPanelId();
            // Only the first source counts; further ones are ignored.
            break;
        }
    }
    // The order of these additions sets the button numbers and the default tab. With a briefing,
    // no objectives, no developer option and two clients, the list is Mission, MatchOptions, Chat:
    // the strip is TAB_CONTAINER_3, BUTTON1 opens the mission, and Automatic becomes Mission.
    if (scriptFailed_ || objectivesPanelId_) offered_.push_back(MatchInfoTab::Objectives);
    if (MissionBriefingPanel::BriefingOf(world) != nullptr) offered_.push_back(MatchInfoTab::Mission);
    // Added without a condition, so the list is never empty and Automatic always finds a tab.
    offered_.push_back(MatchInfoTab::MatchOptions);
    if (DeveloperOptionEnabled(world) && world.LocalParticipant() != nullptr)
        offered_.push_back(MatchInfoTab::Developer);
    const FrameCommandManager* manager = InfoPanelManager(world);
    if (manager != nullptr && manager->Session() != nullptr && manager->Session()->Clients.size() > 1)
        offered_.push_back(MatchInfoTab::Chat);

    WidgetNode* strip = nullptr;
    // After a script failure no strip is looked up and the tabs get no buttons. Objectives, which
    // then loads the error panel, comes first in the list.
    if (!scriptFailed_) {
        strip = widget.GetById(std::string(StripPrefix) + std::to_string(offered_.size()));
        if (strip != nullptr) strip->IsVisible = [] { return true; };
    }
    // Needed even when chat is not offered, because every tab button's click handler refers to it.
    chatContainer_ = &RequireJoinChild<WidgetNode>(widget, tabs_.at(MatchInfoTab::Chat).ContainerId);

    for (std::size_t i = 0; i < offered_.size(); ++i) {
        const MatchInfoTab tab = offered_[i];
        const TabEntry& entry = tabs_.at(tab);
        ClickableControl* button = nullptr;
        if (strip != nullptr) {
            // Buttons count from 1, the list from 0.
            button = strip->GetById<ClickableControl>(std::string(ButtonPrefix) + std::to_string(i + 1));
            if (button != nullptr) {
                button->LabelTextSource = [text = LocalizeText(entry.LabelKey)]() -> std::optional<std::string> {
                    return text;
                };
                button->Activated = [this, tab] {
                    // Must come before the assignment below, which would hide that chat was the
                    // tab being left.
                    if (active_ == MatchInfoTab::Chat) YieldChatFocus(*chatContainer_);
                    active_ = tab;
                };
                button->EmphasisCheck = [this, tab] { return active_ == tab; };
            }
        }
        WidgetNode& container = RequireJoinChild<WidgetNode>(widget, entry.ContainerId);
        // Bound for every offered tab; since exactly one value is active, at most one of these
        // containers shows.
        container.IsVisible = [this, tab] { return active_ == tab; };
        (this->*entry.Setup)(button, container);
        // Turns Automatic into the first offered tab; later rounds find a real tab and leave it
        // alone.
        if (active_ == MatchInfoTab::Automatic) active_ = tab;
    }

    const GridMap* map = world.Map();
    std::string title = map != nullptr ? map->Title : std::string();
    // A first tag "Desert" and the title "Dunes" give "Desert: Dunes". Without tags the title
    // stands alone, and without a map it is empty.
    if (map != nullptr && !map->Tags.empty()) title = map->Tags.front() + std::string(TitleSeparator) + title;
    RequireJoinChild<TextLabelControl>(widget, TitleId).TextSource = [title]() -> std::optional<std::string> {
        return title;
    };
}

const MapCacheEntry* MatchInfoPanel::CurrentMapEntry() const {
    const GridMap* map = world_.Map();
    // Asked anew on each call. A missing map and a map without an id both reach the lookup as an
    // empty id; without a lookup the result is null.
    return mapEntry_ ? mapEntry_(map != nullptr ? map->Uid.value_or(std::string()) : std::string()) : nullptr;
}

bool MatchInfoPanel::IsGameOver() const { return world_.GameOver(); }

void MatchInfoPanel::YieldChatFocus(WidgetNode& container) {
    // Does nothing when the container has no such input.
    if (auto* input = container.GetById<TextInputControl>(InMatchChatPanel::InputId)) input->YieldKeyboardFocus();
}

// Adds to the caller's arguments, so each setup method passes a fresh set holding only what its
// own template needs.
void MatchInfoPanel::Load(std::string_view templateId, WidgetNode& container, WidgetArgs& args) {
    // What the loader gives every logic object of the match's windows.
    args.Set(std::string(WorldArgument), &world_);
    // Left out rather than set to null when there is no such manager.
    if (FrameCommandManager* manager = InfoPanelManager(world_))
        args.Set(std::string(InMatchChatPanel::ManagerArgument), manager);
    WidgetRoot::Instance().LoadWidget(templateId, &container, args);
}

void MatchInfoPanel::SetupObjectivesTab(ClickableControl*, WidgetNode& container) {
    WidgetArgs args;
    args.Set(std::string(ObjectivesArgument), objectivesArgument_);
    args.Set(std::string(ObjectivesActionArgument), objectivesAction_);
    // A script failure wins over a panel the world names. The tab is offered only when one of the
    // two holds, so the empty fallback is not reached from the constructor.
    Load(scriptFailed_ ? std::string(ErrorPanelTemplate) : objectivesPanelId_.value_or(std::string()), container, args);
}

void MatchInfoPanel::SetupMissionTab(ClickableControl*, WidgetNode& container) {
    WidgetArgs args;
    // Converted to the briefing panel's own lookup type before it is stored.
    args.Set(std::string(MissionBriefingPanel::MapEntryArgument), MissionBriefingPanel::MapEntryLookup(mapEntry_));
    Load(tabs_.at(MatchInfoTab::Mission).ContainerId, container, args);
}

void MatchInfoPanel::SetupMatchOptionsTab(ClickableControl*, WidgetNode& container) {
    WidgetArgs args;
    // The map entry is looked up when the options panel calls this, not when the tab is filled.
    args.Set(std::string(GetMapArgument), std::function<const MapCacheEntry*()>([this] { return CurrentMapEntry(); }));
    args.Set(std::string(ConfigurationDisabledArgument), std::function<bool()>([] { return true; }));
    Load(tabs_.at(MatchInfoTab::MatchOptions).ContainerId, container, args);
}

void MatchInfoPanel::SetupDeveloperTab(ClickableControl* button, WidgetNode& container) {
    // Asked on each check, so the button turns disabled when the game ends while the window is
    // open.
    if (button != nullptr) button->IsDisabled = [this] { return IsGameOver(); };
    WidgetArgs args;
    Load(tabs_.at(MatchInfoTab::Developer).ContainerId, container, args);
    if (active_ == MatchInfoTab::Automatic) active_ = MatchInfoTab::Developer;
}

void MatchInfoPanel::SetupChatTab(ClickableControl* button, WidgetNode& container) {
    if (button != nullptr) {
        WidgetNode* chat = &container;
        // Wraps the handler the constructor has just bound, which is why setup must run after that
        // binding. The earlier handler goes first: it makes chat the active tab, and if chat was
        // active already it yields the focus, which is then taken back here.
        button->Activated = [earlier = button->Activated, chat] {
            if (earlier) earlier();
            if (auto* input = chat->GetById<TextInputControl>(InMatchChatPanel::InputId)) input->TakeKeyboardFocus();
        };
    }
    WidgetArgs args;
    args.Set(std::string(InMatchChatPanel::MenuModeArgument), true);
    Load(ChatTemplate, container, args);
}

bool MatchInfoPanel::DeveloperOptionEnabled(const SimulationWorld& world) {
    // Stays false unless the local participant's entity has the configuration and that enables it.
    bool fallback = false;
    const ParticipantObject* local = world.LocalParticipant();
    const SimEntity* own = local != nullptr ? local->ParticipantEntity() : nullptr;
    if (own != nullptr && own->Descriptor() != nullptr)
        if (const auto* config = own->Descriptor()->Configs().Get<DebugPrivilegeComponentConfig>())
            fallback = config->EnabledByDefault;
    const FrameCommandManager* manager = InfoPanelManager(world);
    const SessionInfo* session = manager != nullptr ? manager->Session() : nullptr;
    // The session's settings are asked first, with the configured value as their default. Without
    // a session that value decides alone.
    return session != nullptr ? session->GlobalSettings.OptionEnabledOrDefault(DeveloperOptionKey, fallback) : fallback;
}

const TypeInfo& MatchInfoPanel::StaticType() {
    // The six keys match Create's parameters in order.
    static const TypeInfo& info = TypeInfo::Describe<MatchInfoPanel>("MatchInfoPanelLogic")
                                      .Base<WidgetLogic>()
                                      .Constructor({WidgetArgKeys::Widget, MapEntryArgument, WorldArgument,
                                                    InitialTabArgument, ObjectivesArgument, ObjectivesActionArgument},
                                                   &MatchInfoPanel::Create);
    return info;
}

} // namespace Veltor::Common

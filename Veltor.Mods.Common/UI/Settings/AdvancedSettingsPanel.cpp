/*
 * Registers the advanced page with the settings window and supplies its two callbacks: Init binds
 * the toggles to the live settings and returns the restart check, and MakeReset returns the action
 * that puts the defaults back. The returned functions hold raw pointers to sections of the current
 * settings, which must outlive them. StartupValue keeps the first-seen hook switch in the
 * process-wide UI state, where later pages find it too.
 */
#include "Veltor.Mods.Common/UI/Settings/AdvancedSettingsPanel.h"

#include "Veltor.Game/Services/WidgetArgs.h"
#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Game/Settings/DebugSettings.h"
#include "Veltor.Game/Settings/ServerSettingsSection.h"
#include "Veltor.Game/Settings/SettingsStartup.h"
#include "Veltor.Game/Settings/UserSettings.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/UI/Layout/SettingsPanelLogic.h"
#include "Veltor.Mods.Common/UI/RequiredWidget.h"
#include "Veltor.Mods.Common/UI/Lists/ScrollAreaControl.h"
#include "Veltor.Mods.Common/UI/Settings/SettingsBindings.h"
#include "Veltor.Mods.Common/UI/UiProcessState.h"

#include <type_traits>

namespace Veltor::Common {

// The header declares the callback type itself instead of including the settings window's logic.
// The build stops here if the two ever differ.
static_assert(std::is_same_v<AdvancedSettingsPanel::RegisterTab, SettingsPanelLogic::RegisterTab>);

AdvancedSettingsPanel::AdvancedSettingsPanel(const RegisterTab& registerTab, const std::string& panelId,
                                             const std::string& label) {
    // The start-up value is taken before any edit of this page.
    (void)StartupValue();
    // Without a callback no tab is added, but the start-up value has been recorded.
    if (!registerTab) return;
    // Both lambdas capture nothing and call static methods, so they stay usable after this object
    // is gone.
    registerTab(
        panelId, label, [](WidgetNode& page) { return Init(page); }, [](WidgetNode& page) { return MakeReset(page); });
}

std::unique_ptr<AdvancedSettingsPanel> AdvancedSettingsPanel::Create(WidgetNode& widget, const RegisterTab& registerTab,
                                                                     const std::string& panelId,
                                                                     const std::string& label) {
    (void)widget;
    return std::make_unique<AdvancedSettingsPanel>(registerTab, panelId, label);
}

std::function<bool()> AdvancedSettingsPanel::Init(WidgetNode& page) {
    UserSettings& settings = CurrentSettings();
    ServerSettingsSection* server = &settings.Server;
    // A page without the scroll area fails here, before any toggle is bound.
    auto& scroll = RequiredWidget<ScrollAreaControl>(page, ScrollAreaId, "The advanced settings page");
    SettingsBindings::BindToggleToNamedEntry(page, StartupToggle.first, *server, StartupToggle.second);
    SettingsBindings::BindToggleToNamedEntry(page, DebugToggle.first, settings.Debug, DebugToggle.second);
    SettingsBindings::HideEmptySettingsRows(scroll);
    // Compares anew on each call, so undoing the change withdraws the restart request: started
    // with false, ticking gives true and unticking gives false again.
    return [server] { return server->InstallStartupHook != StartupValue(); };
}

std::function<void()> AdvancedSettingsPanel::MakeReset(WidgetNode& page) {
    (void)page;
    UserSettings& settings = CurrentSettings();
    // The defaults are default-constructed sections, made once per reset action. Shared pointers
    // keep the lambda copyable, which std::function requires.
    return [server = &settings.Server, debug = &settings.Debug,
            defaultServer = std::make_shared<const ServerSettingsSection>(),
            defaultDebug = std::make_shared<const DebugSettings>()] {
        // This can differ from the start-up value, in which case Init's check reports true after a
        // reset.
        server->InstallStartupHook = defaultServer->InstallStartupHook;
        // Every switch of the debug section; the threshold stays.
        debug->BotDebug = defaultDebug->BotDebug;
        debug->MonitorLongTicks = defaultDebug->MonitorLongTicks;
        debug->CheckUnsyncedRegions = defaultDebug->CheckUnsyncedRegions;
        debug->SendSystemInformation = defaultDebug->SendSystemInformation;
        debug->ReplayCommands = defaultDebug->ReplayCommands;
        // The one debug switch with a toggle on this page; the others are reset without being
        // bound here. Fields are copied one by one, so a new switch needs its own line.
        debug->CheckContentVersion = defaultDebug->CheckContentVersion;
        debug->PerfText = defaultDebug->PerfText;
        debug->PerfGraph = defaultDebug->PerfGraph;
    };
}

bool AdvancedSettingsPanel::StartupValue() {
    auto& startup = UiProcessState::Current().StartupHookSwitch;
    // Filled only while empty, so later edits of the setting do not change the answer.
    if (!startup) startup = CurrentSettings().Server.InstallStartupHook;
    return *startup;
}

const TypeInfo& AdvancedSettingsPanel::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<AdvancedSettingsPanel>("AdvancedSettingsPanelLogic")
            .Base<WidgetLogic>()
            .Constructor({WidgetArgKeys::Widget, SettingsWindowIds::RegisterTabArgument,
                          SettingsWindowIds::PanelKeyArgument, SettingsWindowIds::TitleArgument},
                         &AdvancedSettingsPanel::Create);
    return info;
}

} // namespace Veltor::Common

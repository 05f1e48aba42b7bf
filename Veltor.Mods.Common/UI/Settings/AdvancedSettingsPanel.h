#pragma once

// The advanced page of the settings window: the switch of the optional
// platform start-up hook (server section), which is read only when the
// program starts, and one diagnostics switch (debug section). It registers
// its tab with the settings window like every page; while the start-up
// switch differs from what the run started with, the page asks for a
// restart. Its reset restores the start-up switch and every debug switch
// (not the long-tick threshold) and saves nothing.

#include "Veltor.Game/Services/WidgetLogic.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace Veltor {
class WidgetNode;
} // namespace Veltor

namespace Veltor::Common {

class AdvancedSettingsPanel final : public WidgetLogic {
public:
    static constexpr std::string_view ScrollAreaId = "SETTINGS_SCROLLPANEL";
    static constexpr std::pair<std::string_view, std::string_view> StartupToggle = {"STARTUP_HOOK_CHECKBOX",
                                                                                    "InstallStartupHook"};
    static constexpr std::pair<std::string_view, std::string_view> DebugToggle = {"CHECK_VERSION_CHECKBOX",
                                                                                  "CheckContentVersion"};

    using RegisterTab = std::function<void(const std::string& key, const std::string& label,
                                           std::function<std::function<bool()>(WidgetNode& page)>,
                                           std::function<std::function<void()>(WidgetNode& page)>)>;

    AdvancedSettingsPanel(const RegisterTab& registerTab, const std::string& panelId, const std::string& label);

    static std::unique_ptr<AdvancedSettingsPanel> Create(WidgetNode& widget, const RegisterTab& registerTab,
                                                         const std::string& panelId, const std::string& label);

    // Binds the page; the answer tells whether the start-up switch differs
    // from the start-up value.
    static std::function<bool()> Init(WidgetNode& page);
    static std::function<void()> MakeReset(WidgetNode& page);
    // The start-up switch as the settings held it when the page was first
    // used.
    static bool StartupValue();

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common

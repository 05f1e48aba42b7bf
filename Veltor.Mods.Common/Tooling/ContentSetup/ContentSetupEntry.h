#pragma once

// What the content set-up screen runs first: the content panel when every
// required package of the mod's content definition is installed, else the
// content prompt. Both get an action that starts the mod.

#include "Veltor.Game/Services/WidgetLogic.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Veltor {
class LayoutContent;
} // namespace Veltor

namespace Veltor::Common {

class ContentDefinition;

class ContentSetupEntry final : public WidgetLogic {
public:
    static constexpr std::string_view ContentPanelWindow = "CONTENT_PANEL";
    static constexpr std::string_view ContentPromptWindow = "CONTENT_PROMPT_PANEL";
    static constexpr std::string_view InstallWindow = "INSTALL_FROM_SOURCE_PANEL";
    static constexpr std::string_view DownloadWindow = "DOWNLOAD_PANEL";
    // Window arguments: the definition, the content panel's back action and
    // the prompt's continue action.
    static constexpr std::string_view ContentArgument = "contentDefinition";
    static constexpr std::string_view OnBackArgument = "onBack";
    static constexpr std::string_view OnContinueArgument = "onContinue";

    using Action = std::function<void()>;
    // Starts the mod of that identifier with empty launch arguments (the
    // application core's content set-up); tests replace it.
    using ModStarter = std::function<void(const std::string& modId)>;
    static ModStarter& StartMod();

    // InvalidOperationError when the manifest has no content definition.
    explicit ContentSetupEntry(LayoutContent& content);
    static std::unique_ptr<ContentSetupEntry> Create(LayoutContent& content) {
        return std::make_unique<ContentSetupEntry>(content);
    }

    // Opens the content panel or the prompt for the definition, with the
    // action that starts its mod.
    static void Open(const std::shared_ptr<const ContentDefinition>& definition);
    // Every required package is installed (true when none is required).
    static bool RequiredPackagesInstalled(const ContentDefinition& definition);
    // The manifest's content definition, or null.
    static std::shared_ptr<const ContentDefinition> DefinitionOf(const LayoutContent& content);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common

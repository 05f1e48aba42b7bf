#pragma once

// The small window shown at content set-up while a required package is
// missing: it opens the content panel, offers the content's quick download
// when it names one, and continues once the required packages are
// installed (or quits while they are not).

#include "Veltor.Game/Services/WidgetLogic.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Veltor {
class LayoutContent;
class WidgetNode;
} // namespace Veltor

namespace Veltor::Common {

class ContentDefinition;

class ContentPromptPanel final : public WidgetLogic {
public:
    static constexpr std::string_view PanelId = "CONTENT_PROMPT";
    static constexpr std::string_view HeaderId = "HEADER";
    static constexpr std::string_view ContentPanelButtonId = "ADVANCED_BUTTON";
    static constexpr std::string_view QuickDownloadButtonId = "QUICK_BUTTON";
    static constexpr std::string_view ContinueButtonId = "QUIT_BUTTON";
    static constexpr std::string_view ContinueKey = "button-continue";
    static constexpr std::string_view QuitKey = "button-quit";

    using Action = std::function<void()>;
    // Ends the program; tests replace it.
    static Action& QuitAction();

    // NullReferenceError for a missing child.
    ContentPromptPanel(LayoutContent& content, WidgetNode& widget, std::shared_ptr<const ContentDefinition> definition,
                       Action onContinue);
    static std::unique_ptr<ContentPromptPanel> Create(LayoutContent& content, WidgetNode& widget,
                                                      const std::shared_ptr<const ContentDefinition>& definition,
                                                      const Action& onContinue) {
        return std::make_unique<ContentPromptPanel>(content, widget, definition, onContinue);
    }

    void UpdateRequiredState();
    bool RequiredInstalled() const noexcept { return requiredInstalled_; }
    // Opens the download window for the quick download. InvalidOperationError
    // when no download of the definition's files has its identifier.
    void QuickDownload();

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    LayoutContent& context_;
    std::shared_ptr<const ContentDefinition> content_;
    Action onContinue_;
    bool requiredInstalled_ = false;
};

} // namespace Veltor::Common

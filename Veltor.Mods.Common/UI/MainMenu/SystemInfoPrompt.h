#pragma once

// The logic of the prompt that lists facts about the device and the
// program and lets the player choose whether system information may be
// sent. Its toggle shows and flips the choice (saved when the prompt is
// left), its list shows one line per fact, and its button records that
// this version of the prompt was answered, saves, closes the prompt and
// runs the opener's completion.
//
// The prompt keeps no state of its own; a missing child is a
// NullReferenceError, as is a list template that does not copy as a text
// label, or a missing renderer when the facts are read.

#include "Veltor.Game/Services/WidgetLogic.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace Veltor {
class WidgetNode;
}

namespace Veltor::Common {

class SystemInfoPrompt final : public WidgetLogic {
public:
    static constexpr std::string_view ToggleId = "SEND_SYSINFO_CHECKBOX";
    static constexpr std::string_view ListId = "SYSINFO_DATA";
    static constexpr std::string_view TemplateId = "DATA_TEMPLATE";
    static constexpr std::string_view ContinueButtonId = "CONTINUE_BUTTON";
    // The opener's completion (std::function<void()>).
    static constexpr std::string_view CompleteArgument = "onComplete";
    // Between a fact's label and its value, and between the two numbers of
    // the resolution.
    static constexpr std::string_view LineSeparator = ": ";
    static constexpr std::string_view ResolutionSeparator = "x";
    // The version of the prompt that the button records.
    static constexpr int32_t PromptVersion = 6;

    // Key -> (label, value).
    using Entries = OrderedMap<std::string, std::pair<std::string, std::string>>;

    SystemInfoPrompt(WidgetNode& widget, std::function<void()> onComplete);
    static std::unique_ptr<SystemInfoPrompt> Create(WidgetNode& widget, const std::function<void()>& onComplete);

    // The ten facts, in the order they are listed: the installation's
    // identifier, the platform kind, the system, the processor
    // architecture, the system's build, the graphics device's version, the
    // display's resolution, the window scale, the interface scale and the
    // system's interface language (empty when it names none). Read anew
    // at each call.
    static Entries CollectSystemInformation();
    // The prompt is never opened on its own.
    static bool ShouldShow() { return false; }
    static std::string ParameterText() { return {}; }

    // The system's interface language from the locale environment
    // (LC_ALL, LC_MESSAGES, LANG) in its canonical form; empty for the C
    // locale or a name that is no language tag.
    static std::string SystemUiCulture();

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common

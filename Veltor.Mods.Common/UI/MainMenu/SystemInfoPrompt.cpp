/*
 * Fills the prompt's widgets when it opens and connects them to the user settings. The constructor
 * wires the toggle, replaces the list's template with one line per collected fact and sets the
 * button's action last. Toggling changes the setting in memory only; the button's action is what
 * saves it, together with the prompt's version. The callbacks look up the current settings at each
 * call and hold no pointer to the prompt.
 */
#include "Veltor.Mods.Common/UI/MainMenu/SystemInfoPrompt.h"

#include "Veltor.Game/Application/PlatformFacts.h"
#include "Veltor.Game/Graphics/Rendering/QuadBatchRenderer.h"
#include "Veltor.Game/Platform/WindowApi.h"
#include "Veltor.Game/Services/WidgetArgs.h"
#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Game/Settings/SettingsStartup.h"
#include "Veltor.Game/Settings/UserSettings.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Text/LocaleName.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/UI/Controls/ClickableControl.h"
#include "Veltor.Mods.Common/UI/RequiredWidget.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"
#include "Veltor.Mods.Common/UI/Controls/ToggleBoxControl.h"

#include <fmt/format.h>

#include <cstdlib>
#include <optional>
#include <vector>

namespace Veltor::Common {

namespace {

// The numbers of the scale facts: invariant, two decimals.
std::string ScaleFactText(float value) { return fmt::format("{:.2f}", value); }

constexpr std::string_view PromptName = "The system information prompt";

// The toggle's two callbacks keep nothing: made once and shared.
const ClickableControl::CheckCallback& SendFlagShown() {
    // Reads the setting each time it is asked, so the box follows a flip without being told.
    static const ClickableControl::CheckCallback callback = [] {
        return CurrentSettings().Debug.SendSystemInformation;
    };
    return callback;
}

const ClickableControl::ActionCallback& SendFlagFlipped() {
    static const ClickableControl::ActionCallback callback = [] {
        // Must be a reference: a copy would be flipped and the setting left as it was.
        bool& flag = CurrentSettings().Debug.SendSystemInformation;
        flag = !flag;
    };
    return callback;
}

} // namespace

// The first variable that is set and not empty decides, even if its name turns out unusable. With
// LC_ALL empty, LC_MESSAGES unset and LANG "de_DE.UTF-8", the name is cut to "de_DE", becomes
// "de-DE" and is then put into canonical form.
std::string SystemInfoPrompt::SystemUiCulture() {
    const char* value = nullptr;
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        value = std::getenv(variable);
        if (value != nullptr && *value != '\0') break;
        // Clears an empty value, so that after the last variable a null pointer reliably means
        // that none was usable.
        value = nullptr;
    }
    if (value == nullptr) return {};
    // "de_DE.UTF-8@euro": the encoding and the modifier are not part of
    // the language.
    std::string name(value);
    // Must come before the test for the C locale, so that "C.UTF-8" is recognised as "C". Without
    // a dot or an at sign the whole name is kept.
    name = name.substr(0, name.find_first_of(".@"));
    if (name == "C" || name == "POSIX") return {};
    for (char& c : name)
        if (c == '_') c = '-';
    return TryCanonicalLocaleName(name).value_or(std::string());
}

SystemInfoPrompt::Entries SystemInfoPrompt::CollectSystemInformation() {
    const UserSettings& settings = CurrentSettings();
    // Checked before anything is collected, since the resolution, graphics version and window
    // scale all come from the renderer.
    QuadBatchRenderer* renderer = QuadBatchRenderer::Current();
    if (renderer == nullptr)
        throw NullReferenceError("The system information lists the renderer's, and there is none.");
    const PlatformFacts platform = PlatformFacts::Read();
    const Int2Pair resolution = renderer->Window().DisplayResolution();

    // The order of the Add calls is the order of the lines in the prompt. The constructor shows
    // only the label and value; the keys do not appear on screen.
    Entries entries;
    entries.Add("id", {"Anonymous ID", settings.Debug.Uuid});
    entries.Add("platform", {"OS Type", PlatformKindName(platform.Platform)});
    entries.Add("os", {"OS Version", platform.SystemDescription});
    entries.Add("arch", {"Architecture", ProcessorArchitectureName(platform.Architecture)});
    entries.Add("build", {"System Build", platform.VersionDescription});
    entries.Add("gl", {"Graphics Version", renderer->GlVersionText()});
    entries.Add("resolution",
                {"Screen Resolution", fmt::format("{}{}{}", resolution.X, ResolutionSeparator, resolution.Y)});
    entries.Add("windowscale", {"Window Scale", ScaleFactText(renderer->WindowScale())});
    entries.Add("uiscale", {"UI Scale", ScaleFactText(settings.Graphics.UIScale)});
    entries.Add("lang", {"System Language", SystemUiCulture()});
    return entries;
}

SystemInfoPrompt::SystemInfoPrompt(WidgetNode& widget, std::function<void()> onComplete) {
    ToggleBoxControl& toggle = RequiredWidget<ToggleBoxControl>(widget, ToggleId, PromptName);
    toggle.CheckedSource = SendFlagShown();
    toggle.SetClickAction(SendFlagFlipped());

    WidgetNode& list = RequiredWidget<WidgetNode>(widget, ListId, PromptName);
    WidgetNode& lineTemplate = RequiredWidget<WidgetNode>(list, TemplateId, PromptName);
    // The template stays alive while its copies are made.
    const std::shared_ptr<WidgetNode> keptTemplate = lineTemplate.Clone();
    // The template is found under the list and goes with the other children, which is why it was
    // cloned first. Afterwards the list holds only the lines added below.
    list.RemoveChildren();
    for (const auto& [key, fact] : CollectSystemInformation()) {
        std::shared_ptr<WidgetNode> line = keptTemplate->Clone();
        auto* label = TypeCast<TextLabelControl>(line.get());
        if (label == nullptr)
            throw NullReferenceError(
                fmt::format("The system information's line template '{}' is no text label.", TemplateId));
        // The text is put together once per line and owned by the lambda, because the collected
        // entries are gone after the loop. A UI scale of 1.5 reads "UI Scale: 1.50".
        label->TextSource = [text = fact.first + std::string(LineSeparator) +
                                    fact.second]() -> std::optional<std::string> { return text; };
        list.AddChild(std::move(line));
    }

    ClickableControl& button = RequiredWidget<ClickableControl>(widget, ContinueButtonId, PromptName);
    // The order matters: the version and the toggle's choice are saved before the window closes,
    // and the completion runs last, so a window it opens is not the one that CloseWindow takes
    // away.
    button.SetClickAction([onComplete = std::move(onComplete)] {
        UserSettings& settings = CurrentSettings();
        settings.Debug.SystemInfoPromptVersion = PromptVersion;
        settings.Save();
        WidgetRoot::Instance().CloseWindow();
        // The completion may be empty, and calling an empty std::function would throw.
        if (onComplete) onComplete();
    });
}

std::unique_ptr<SystemInfoPrompt> SystemInfoPrompt::Create(WidgetNode& widget,
                                                           const std::function<void()>& onComplete) {
    // The completion is copied here, so the prompt does not depend on the caller's object staying
    // alive.
    return std::make_unique<SystemInfoPrompt>(widget, onComplete);
}

const TypeInfo& SystemInfoPrompt::StaticType() {
    // The keys must follow the order of Create's parameters: the widget, then the completion under
    // its own argument name.
    static const TypeInfo& info =
        TypeInfo::Describe<SystemInfoPrompt>("SystemInfoPrompt")
            .Base<WidgetLogic>()
            .Constructor({WidgetArgKeys::Widget, CompleteArgument}, &SystemInfoPrompt::Create);
    return info;
}

} // namespace Veltor::Common

/*
 * Ties one lobby option to a choice button through closures that read the session afresh each time
 * a control asks, so no option state is stored here. A press leads to OpenValueList, which hands
 * the button a row factory; each row from ValueRow tests its key against the session's value and
 * issues the option command when clicked. The click itself changes nothing locally: caption and
 * selection move once the session's record holds the new value. The closures share ownership of
 * the option and the panel access.
 */
#include "Veltor.Mods.Common/UI/Lobby/LobbyOptionCallbacks.h"

#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Network/FrameCommandManager.h"
#include "Veltor.Game/Network/Commands/LobbyCommandNames.h"
#include "Veltor.Game/Session/LobbyOption.h"
#include "Veltor.Game/Session/LobbyOptionState.h"
#include "Veltor.Game/Session/SessionGlobalSettings.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Mods.Common/UI/Controls/ChoiceButtonControl.h"
#include "Veltor.Mods.Common/UI/Lists/ListRowControl.h"
#include "Veltor.Mods.Common/UI/Lists/ScrollAreaControl.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"

#include <vector>

namespace Veltor::Common {

const LobbyOptionState* LobbyOptionCallbacks::OptionStateOf(const LobbyOption& option,
                                                            const SessionGlobalSettings& settings) {
    return settings.Options.Find(option.Id());
}

std::string LobbyOptionCallbacks::CaptionOf(const LobbyOption& option, const std::optional<std::string>& value) {
    if (value)
        if (const std::string* caption = option.Values().Find(*value)) return *caption;
    return LocalizeText(FallbackCaptionKey);
}

std::string LobbyOptionCallbacks::LabelText(const LobbyOption& option) {
    return option.Name() + std::string(LabelSuffix);
}

const LobbyOptionState* LobbyOptionCallbacks::CurrentState(const LobbyOption& option, const LobbyOptionsAccess& panel) {
    // Looked up at every call: a new session state replaces the records.
    const FrameCommandManager* manager = panel.Manager ? panel.Manager() : nullptr;
    // A missing manager and a manager without a session both end in null, which the callers read
    // as no value, not locked and not selected.
    if (manager == nullptr || manager->Session() == nullptr) return nullptr;
    return OptionStateOf(option, manager->Session()->GlobalSettings);
}

void LobbyOptionCallbacks::InstallChoiceButton(const std::shared_ptr<ChoiceButtonControl>& button, OptionPointer option,
                                               std::shared_ptr<const LobbyOptionsAccess> panel) {
    // A value the host sent that the option does not list shows the
    // fallback caption; the session's texts never stop the lobby drawing.
    button->LabelTextSource = [option, panel]() -> std::optional<std::string> {
        const LobbyOptionState* state = CurrentState(*option, *panel);
        return CaptionOf(*option, state != nullptr ? state->Value : std::nullopt);
    };
    button->IsDisabled = [option, panel] {
        // The panel's lock is asked first and is enough alone. Without such a test, or when it
        // answers false, the option's own lock decides, and an option with no state counts as
        // unlocked.
        if (panel->OptionsLocked && panel->OptionsLocked()) return true;
        const LobbyOptionState* state = CurrentState(*option, *panel);
        return state != nullptr && state->Locked;
    };
    // The button owns this handler, so a captured shared pointer to it would form a cycle and keep
    // the button alive for good.
    std::weak_ptr<ChoiceButtonControl> weak = button;
    button->PressStarted = [weak, option, panel](const PointerInput&) {
        if (const std::shared_ptr<ChoiceButtonControl> shown = weak.lock()) OpenValueList(*shown, option, panel);
    };
}

void LobbyOptionCallbacks::OpenValueList(ChoiceButtonControl& button, const OptionPointer& option,
                                         const std::shared_ptr<const LobbyOptionsAccess>& panel) {
    std::vector<ValueEntry> values;
    values.reserve(option->Values().Count());
    for (const auto& [key, caption] : option->Values()) values.emplace_back(key, caption);
    // Four values give a list 4 * 30 = 120 high; an option without values gives 0.
    const int32_t height = static_cast<int32_t>(values.size()) * RowHeight;
    button.ShowOptions<ValueEntry>(ListTemplateId, height, values,
                                   [option, panel](const ValueEntry& value, const WidgetNode& rowTemplate) {
                                       return std::shared_ptr<WidgetNode>(ValueRow(value, rowTemplate, option, panel));
                                   });
}

std::shared_ptr<ListRowControl> LobbyOptionCallbacks::ValueRow(const ValueEntry& value, const WidgetNode& rowTemplate,
                                                               const OptionPointer& option,
                                                               const std::shared_ptr<const LobbyOptionsAccess>& panel) {
    // The closures below take their own copy of the key, since the entry passed by reference may
    // end before the row does.
    const std::string key = value.first;
    auto row = ListRowControl::FromTemplate(
        &rowTemplate,
        [option, panel, key] {
            const LobbyOptionState* state = CurrentState(*option, *panel);
            // An empty optional never equals a string, so a state without a value selects no row.
            return state != nullptr && state->Value == key;
        },
        [option, panel, key] {
            FrameCommandManager* manager = panel->Manager ? panel->Manager() : nullptr;
            if (manager != nullptr)
                manager->IssueCommand(CommandRecord::CreateImmediate(OptionCommandText(option->Id(), key)));
        });
    const std::string caption = value.second;
    // A row template without the label is accepted; such a row still selects and sends its
    // command.
    if (auto* label = row->GetById<TextLabelControl>(RowLabelId))
        label->TextSource = [caption]() -> std::optional<std::string> { return caption; };
    return row;
}

std::string LobbyOptionCallbacks::OptionCommandText(std::string_view id, std::string_view value) {
    // No space is added between the prefix and the id, so the prefix has to end with its own. Id
    // "speed" and value "fast" make the text end in "speed fast".
    std::string text(LobbyCommandNames::SetOptionPrefix);
    text.append(id).append(" ").append(value);
    return text;
}

} // namespace Veltor::Common

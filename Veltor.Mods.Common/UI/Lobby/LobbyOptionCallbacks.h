#pragma once

// The callbacks of the lobby's game option controls: the state of an
// option in the current session, its captions, its label, and the choice
// button of an option with a set of values, whose list rows send the
// option command to the host. Nothing here changes the session: the rows
// show the value the host synchronised last.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace Veltor {
class FrameCommandManager;
class LobbyOption;
class LobbyOptionState;
class SessionGlobalSettings;
class WidgetNode;
} // namespace Veltor

namespace Veltor::Common {

class ChoiceButtonControl;
class ListRowControl;

// What the option controls need of the options panel (LobbyOptionsPanel):
// the command manager of the session shown and whether the panel locks
// every option (a client that is not the admin, a ready client).
struct LobbyOptionsAccess {
    std::function<FrameCommandManager*()> Manager;
    std::function<bool()> OptionsLocked;
};

class LobbyOptionCallbacks {
public:
    LobbyOptionCallbacks() = delete;

    // The list template the choice buttons open, and the label of its rows.
    static constexpr std::string_view ListTemplateId = "LABEL_DROPDOWN_TEMPLATE";
    static constexpr std::string_view RowLabelId = "LABEL";
    // Shown for a value the option does not list.
    static constexpr std::string_view FallbackCaptionKey = "lobby-option-unknown-value";
    static constexpr std::string_view LabelSuffix = ":";
    // One row of the list is this high.
    static constexpr int32_t RowHeight = 30;

    using OptionPointer = std::shared_ptr<const LobbyOption>;
    using ValueEntry = std::pair<std::string, std::string>;

    // The option's state in the settings' option table; null when the
    // session has none for it.
    static const LobbyOptionState* OptionStateOf(const LobbyOption& option, const SessionGlobalSettings& settings);
    // The caption of the value; the localised fallback for none or a value
    // the option does not list.
    static std::string CaptionOf(const LobbyOption& option, const std::optional<std::string>& value);
    static std::string LabelText(const LobbyOption& option);

    // Sets up the option's choice button: its caption is the current
    // value's, it is disabled while the panel locks the options or the
    // option is locked, and a press opens the list of the option's values.
    static void InstallChoiceButton(const std::shared_ptr<ChoiceButtonControl>& button, OptionPointer option,
                                    std::shared_ptr<const LobbyOptionsAccess> panel);
    // Opens the list of the option's values under the button, as high as
    // its rows.
    static void OpenValueList(ChoiceButtonControl& button, const OptionPointer& option,
                              const std::shared_ptr<const LobbyOptionsAccess>& panel);
    // The row of one value: selected while the session's value is the
    // row's, a click sends the option command (locked or not: the button's
    // disabled test is what keeps the list shut).
    static std::shared_ptr<ListRowControl> ValueRow(const ValueEntry& value, const WidgetNode& rowTemplate,
                                                    const OptionPointer& option,
                                                    const std::shared_ptr<const LobbyOptionsAccess>& panel);

    // "option <id> <value>".
    static std::string OptionCommandText(std::string_view id, std::string_view value);

private:
    static const LobbyOptionState* CurrentState(const LobbyOption& option, const LobbyOptionsAccess& panel);
};

} // namespace Veltor::Common

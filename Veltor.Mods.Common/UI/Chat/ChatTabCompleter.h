#pragma once

// Completion of the word before the cursor in a chat input: after a
// leading slash from the chat command names, otherwise from the
// participants' names. Pressing the key again on the completed text cycles
// through the other matches; any edit starts a new completion. Names come
// from peers, so matching is a case-insensitive prefix test under the
// invariant case mapping (no locale).

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Common {

class ChatTabCompleter {
public:
    // Before a completed command name.
    static constexpr std::string_view CommandPrefix = "/";
    // After a name completed at the start of the input.
    static constexpr std::string_view NameSuffix = ": ";

    const std::optional<std::vector<std::string>>& Commands() const noexcept { return commands_; }
    void SetCommands(std::optional<std::vector<std::string>> commands) { commands_ = std::move(commands); }
    const std::optional<std::vector<std::string>>& Names() const noexcept { return names_; }
    void SetNames(std::optional<std::vector<std::string>> names) { names_ = std::move(names); }

    // The text with its last word completed, the next match when the text
    // is the last completion, or the text itself when nothing matches.
    std::string Complete(std::string_view text);

    const std::vector<std::string>& Candidates() const noexcept { return candidates_; }

private:
    std::vector<std::string> candidates_;
    std::optional<std::string> lastResult_;
    std::string prefix_;
    std::string suffix_;
    std::optional<std::vector<std::string>> commands_;
    std::optional<std::vector<std::string>> names_;
    std::size_t index_ = 0;
};

} // namespace Veltor::Common

// Arbitrary bytes as the names and command names of a chat input and the
// texts typed into it: the first byte sets how many of the lines are names
// (bits 0-2) and commands (bits 3-5) and whether each list is set at all
// (bits 6 and 7); the other lines are inputs, each completed up to three
// times in a row. Nothing may raise; a completion either gives the input
// back or puts one of its matches in it, every match comes from the list
// completed from, and pressing again (completing the text the last
// completion gave, from whichever line) moves to the next match in turn.

#include "Veltor.Mods.Common/UI/Chat/ChatTabCompleter.h"

#include "FuzzSupport.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

using namespace Veltor;
using namespace Veltor::Common;

namespace {

std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        lines.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

bool IsBlank(const std::string& text) { return text.find_first_not_of(" \t\n\r\v\f") == std::string::npos; }

bool Contains(const std::optional<std::vector<std::string>>& list, const std::string& entry) {
    return list && std::find(list->begin(), list->end(), entry) != list->end();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const uint8_t flags = data[0];
    std::vector<std::string> lines = SplitLines({reinterpret_cast<const char*>(data + 1), size - 1});
    const std::size_t nameCount = std::min<std::size_t>(flags & 7, lines.size());
    const std::size_t commandCount = std::min<std::size_t>((flags >> 3) & 7, lines.size() - nameCount);
    std::optional<std::vector<std::string>> names, commands;
    if ((flags & 0x40) != 0) names.emplace(lines.begin(), lines.begin() + nameCount);
    if ((flags & 0x80) != 0) commands.emplace(lines.begin() + nameCount, lines.begin() + nameCount + commandCount);

    ChatTabCompleter completer;
    completer.SetNames(names);
    completer.SetCommands(commands);
    // The completer's last completion as this run saw it, and the match it
    // showed: a text equal to it is a press again, whichever line it came
    // from, and shows the next match.
    std::optional<std::string> shownText;
    std::size_t shownIndex = 0;
    for (std::size_t i = nameCount + commandCount; i < lines.size(); ++i) {
        std::string text = lines[i];
        for (int press = 0; press < 3; ++press) {
            const bool again = shownText && text == *shownText;
            const std::string result = completer.Complete(text);
            // A text of blanks has no word to complete: given back, and
            // nothing changes.
            if (IsBlank(text)) {
                Veltor::Fuzzing::Check(result == text);
                break;
            }
            // Without the list the text completes from, it is given back
            // and nothing changes either.
            const bool listed = (text.front() == '/' && commands) || names;
            if (!again && !listed) {
                Veltor::Fuzzing::Check(result == text);
                break;
            }
            const std::vector<std::string>& matches = completer.Candidates();
            if (!again && matches.empty()) {
                Veltor::Fuzzing::Check(result == text);
                shownText.reset();
                break;
            }
            Veltor::Fuzzing::Check(!matches.empty());
            for (const std::string& match : matches)
                Veltor::Fuzzing::Check(Contains(names, match) || Contains(commands, match));
            // A new completion shows the first match, a press again the one
            // after the last shown.
            shownIndex = again ? (shownIndex + 1) % matches.size() : 0;
            Veltor::Fuzzing::Check(result.find(matches[shownIndex]) != std::string::npos);
            shownText = result;
            text = result;
        }
    }
    return 0;
}

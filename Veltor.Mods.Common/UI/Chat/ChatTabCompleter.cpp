/*
 * Completes the last word and remembers the matches, the text around them and the last result
 * between calls, so that a call with exactly that result steps to the next match and other text
 * starts afresh.
 */
#include "Veltor.Mods.Common/UI/Chat/ChatTabCompleter.h"

#include "Veltor.Game/Support/Text/Utf8Text.h"

namespace Veltor::Common {

namespace {

bool IsBlankChatText(std::string_view text) {
    for (const char c : text)
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != '\v' && c != '\f') return false;
    return true;
}

} // namespace

std::string ChatTabCompleter::Complete(std::string_view text) {
    if (IsBlankChatText(text)) return std::string(text);
    // With the names Anna and Andy, "an" gives "Anna: ", that text gives "Andy: ", and the next
    // call wraps round to "Anna: ". The test for candidates also keeps the modulo below from
    // dividing by zero.
    if (lastResult_ && text == *lastResult_ && !candidates_.empty()) {
        ++index_;
        std::string result = prefix_ + candidates_[index_ % candidates_.size()] + suffix_;
        lastResult_ = result;
        return result;
    }

    std::string_view word;
    const std::vector<std::string>* source = nullptr;
    if (text.front() == '/' && commands_) {
        prefix_ = std::string(CommandPrefix);
        suffix_.clear();
        word = text.substr(1);
        source = &*commands_;
    } else {
        if (!names_) return std::string(text);
        const std::size_t space = text.rfind(' ');
        if (space != std::string_view::npos) {
            // In "hi an" the prefix is "hi " and the word "an"; the colon is added only to a name
            // that starts the line.
            prefix_ = std::string(text.substr(0, space + 1));
            word = text.substr(space + 1);
            suffix_.clear();
        } else {
            prefix_.clear();
            word = text;
            suffix_ = std::string(NameSuffix);
        }
        source = &*names_;
    }

    const std::string lowered = ToLowerInvariant(word);
    candidates_.clear();
    for (const std::string& candidate : *source)
        if (ToLowerInvariant(candidate).starts_with(lowered)) candidates_.push_back(candidate);
    index_ = 0;
    if (candidates_.empty()) return std::string(text);
    std::string result = prefix_ + candidates_[0] + suffix_;
    lastResult_ = result;
    return result;
}

} // namespace Veltor::Common

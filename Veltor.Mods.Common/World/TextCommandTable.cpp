/*
 * Turns typed lines into handler calls. A chat line enters through HandleChatLine or Dispatch,
 * which takes off the slash; Execute then splits off the name, looks it up and calls the handler.
 * Handlers and help lines sit in two separate maps that meet only in HelpListing. The table does
 * not own its handlers, so each must outlive its registration.
 */
#include "Veltor.Mods.Common/World/TextCommandTable.h"

#include "Veltor.Game/Services/NotificationLog.h"
#include "Veltor.Game/Support/Text/AsciiCase.h"
#include "Veltor.Game/Support/Logging/Logging.h"
#include "Veltor.Mods.Common/World/ChatCommands.h"

#include <fmt/format.h>

namespace Veltor::Common {

namespace {

bool IsCommandLineSpace(char c) noexcept {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Returns a view into the same text, empty when there is nothing but white space.
std::string_view TrimCommandArguments(std::string_view text) noexcept {
    while (!text.empty() && IsCommandLineSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsCommandLineSpace(text.back())) text.remove_suffix(1);
    return text;
}

} // namespace

void TextCommandTable::Register(std::string_view name, TextCommandHandler& handler) {
    std::string key = AsciiLowerCase(name);
    if (handlers_.Find(key) != nullptr)
        WriteLogLine(LogChannel,
                     fmt::format("The text command '{}' was registered twice; the later one is kept.", key));
    // The key is moved away here, so the log line above has to be written first.
    handlers_.Set(std::move(key), &handler);
}

void TextCommandTable::RegisterHelp(std::string_view name, std::string_view helpText) {
    help_.Set(std::string(name), std::string(helpText));
}

bool TextCommandTable::Dispatch(std::string_view line) {
    // Only a slash in the very first place makes a command; " /help" with a leading space goes out
    // as chat.
    if (line.empty() || line.front() != '/') return true;
    const std::string_view command = line.substr(1);
    if (!Execute(command))
        NotificationLog::AddLine(UnknownCommandKey, {"name", AsciiLowerCase(command.substr(0, command.find(' ')))});
    return false;
}

// The two answers are opposites: Dispatch says whether to send the line, this says whether it was
// dealt with.
bool TextCommandTable::HandleChatLine(std::optional<std::string_view>, std::string_view text) {
    return !Dispatch(text);
}

std::vector<std::string> TextCommandTable::CommandNames() const {
    std::vector<std::string> names;
    for (const auto& [name, handler] : handlers_) names.push_back(name);
    return names;
}

bool TextCommandTable::Execute(std::string_view line) {
    // Only a space ends the name, and without one the whole line is the name. "Kick  Bob " gives
    // the name "kick" and the arguments "Bob".
    const std::string_view typed = line.substr(0, line.find(' '));
    const std::string name = AsciiLowerCase(typed);
    TextCommandHandler* const* handler = handlers_.Find(name);
    if (handler == nullptr) return false;
    (*handler)->HandleCommand(name, TrimCommandArguments(line.substr(typed.size())));
    return true;
}

// Starts from the handlers, so a help line whose name has no handler is not listed.
std::vector<std::pair<std::string, std::string>> TextCommandTable::HelpListing() const {
    std::vector<std::string> names;
    for (const auto& [name, handler] : handlers_) names.push_back(name);
    std::vector<std::pair<std::string, std::string>> listing;
    for (std::string& name : ChatCommands::InHelpOrder(std::move(names))) {
        const std::string* text = help_.Find(name);
        listing.emplace_back(name, text != nullptr ? *text : std::string(DefaultHelpText));
    }
    return listing;
}

// Lets a caller tell a registered line from the default one HelpListing puts in.
bool TextCommandTable::HasHelp(std::string_view name) const { return help_.Find(std::string(name)) != nullptr; }

const TypeInfo& TextCommandTable::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<TextCommandTable>("TextCommandTable")
                                      .Interface<TextCommandRegistry>()
                                      .Interface<ChatNotificationComponent>();
    return info;
}

std::unique_ptr<Object> TextCommandTableConfig::Create(EntityInitContext&) const {
    return std::make_unique<TextCommandTable>();
}

const TypeInfo& TextCommandTableConfig::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<TextCommandTableConfig>("TextCommandTableConfig").Base<ComponentConfig>().Creatable();
    return info;
}

} // namespace Veltor::Common

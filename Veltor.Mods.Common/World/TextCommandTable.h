#pragma once

// The world entity's text command registry: typed commands go to the
// handler registered under their name, and the help listing gives every
// registered name in help order with its help line (a default line for a
// command registered without one).
//
// Command names are kept in ASCII lower case, so a typed name finds its
// command whatever its letter case. Help lines are kept under the name as
// given: a help line registered under another spelling than the lower-case
// name is not found, and the listing shows the default line.

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"
#include "Veltor.Mods.Common/Interfaces/Presentation/ChatNotificationComponent.h"
#include "Veltor.Mods.Common/Interfaces/Tools/TextCommandRegistry.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Veltor::Common {

class TextCommandTable final : public Object, public TextCommandRegistry, public ChatNotificationComponent {
public:
    static constexpr std::string_view DefaultHelpText = "No description.";
    // The line a slash line naming no command adds to the notification log,
    // with the lower-cased name as its argument "name".
    static constexpr std::string_view UnknownCommandKey = "chat-command-unknown";
    static constexpr std::string_view LogChannel = "debug";

    // A second registration of a name replaces the first, with a warning in
    // the log.
    void Register(std::string_view name, TextCommandHandler& handler) override;
    void RegisterHelp(std::string_view name, std::string_view helpText) override;

    // A chat line about to be sent: true when it goes out as chat (it does
    // not begin with a slash); otherwise it is a command line, run by
    // Execute or reported as unknown, and the answer is false.
    bool Dispatch(std::string_view line);
    // The chat input's filter: true (handled) for a command line, which
    // Dispatch runs; the sender is not needed to run a command.
    bool HandleChatLine(std::optional<std::string_view> sender, std::string_view text) override;
    // The names commands are registered under, in registration order.
    std::vector<std::string> CommandNames() const;
    // The handler of the line's first word (lower-cased), with the rest of
    // the line, surrounding white space taken off; false when no command
    // has that name.
    bool Execute(std::string_view line);
    // (name, help line) of every registered command, in help order.
    std::vector<std::pair<std::string, std::string>> HelpListing() const;
    // Whether a help line is registered under exactly that name.
    bool HasHelp(std::string_view name) const;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    OrderedMap<std::string, TextCommandHandler*> handlers_;
    OrderedMap<std::string, std::string> help_;
};

class TextCommandTableConfig final : public ComponentConfig {
public:
    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common

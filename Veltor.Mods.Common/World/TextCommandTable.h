#pragma once

// The world entity's text command registry: typed commands go to the
// handler registered under their name, and the help listing gives every
// registered name in help order with its help line (a default line for a
// command registered without one).

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Support/Object.h"
#include "Veltor.Game/Support/OrderedMap.h"
#include "Veltor.Mods.Common/Interfaces/TextCommandRegistry.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Veltor::Common {

class TextCommandTable final : public Object, public TextCommandRegistry {
public:
    static constexpr std::string_view DefaultHelpText = "No description.";

    // A second registration of a name replaces the first.
    void Register(std::string_view name, TextCommandHandler& handler) override;
    void RegisterHelp(std::string_view name, std::string_view helpText) override;

    // The handler of the line's first word, with the rest of the line (its
    // leading blanks taken off); false when no command has that name.
    bool Execute(std::string_view line);
    // (name, help line) of every registered command, in help order.
    std::vector<std::pair<std::string, std::string>> HelpListing() const;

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

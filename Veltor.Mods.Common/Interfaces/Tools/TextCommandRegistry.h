#pragma once

// The world entity's registry of typed text commands (developer overlays
// register theirs once the world has loaded): a command's handler and its
// help line. A world may have none.

#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <string_view>

namespace Veltor::Common {

class TextCommandHandler {
public:
    virtual ~TextCommandHandler() = default;
    // Called when the command is typed, with the text after its name.
    virtual void HandleCommand(std::string_view name, std::string_view arguments) = 0;
};

class TextCommandRegistry {
public:
    virtual ~TextCommandRegistry() = default;
    // The handler must outlive its registration.
    virtual void Register(std::string_view name, TextCommandHandler& handler) = 0;
    virtual void RegisterHelp(std::string_view name, std::string_view helpText) = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<TextCommandRegistry>("TextCommandRegistry");
        return info;
    }
};

} // namespace Veltor::Common

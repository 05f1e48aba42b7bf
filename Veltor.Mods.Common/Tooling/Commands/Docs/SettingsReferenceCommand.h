#pragma once

// The utility's "--settings-reference": lists every described field of
// every section of the process's user settings, and of the launch section,
// with its current value and its description, between a fixed header and
// footer. A field marked SecretSetting is listed without its value. Free
// form: the arguments are not read, and the content is not published.

#include "Veltor.Mods.Common/Tooling/UtilityCommand.h"

#include <span>
#include <string>
#include <string_view>

namespace Veltor {
class UserSettings;
}

namespace Veltor::Common {

struct DocumentedSection;

class SettingsReferenceCommand final : public UtilityCommand {
public:
    static constexpr std::string_view CommandName = "--settings-reference";

    // Lists the given settings, or the process's (CurrentSettings) when none
    // are given.
    explicit SettingsReferenceCommand(const UserSettings* settings = nullptr) : settings_(settings) {}

    std::string_view Name() const override { return CommandName; }
    bool ValidateArguments(std::span<const std::string> arguments) const override;
    // NullReferenceError when the process has no settings; ArgumentError
    // after the header when the settings hold a section under the launch
    // section's name.
    int Run(UtilityContext& context, std::span<const std::string> arguments) override;

    // The lines of the described fields of the sections, in the given order.
    static void WriteFields(const UtilityContext& output, std::span<const DocumentedSection> sections);

private:
    const UserSettings* settings_;
};

} // namespace Veltor::Common

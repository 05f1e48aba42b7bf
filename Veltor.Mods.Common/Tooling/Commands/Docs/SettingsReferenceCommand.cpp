#include "Veltor.Mods.Common/Tooling/Commands/Docs/SettingsReferenceCommand.h"

#include "Veltor.Game/Settings/LaunchArguments.h"
#include "Veltor.Game/Settings/LaunchSettingsSection.h"
#include "Veltor.Game/Settings/SettingsStartup.h"
#include "Veltor.Game/Settings/UserSettings.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Tooling/Commands/Docs/SettingsDocSections.h"

#include <fmt/format.h>

namespace Veltor::Common {

namespace {

constexpr std::string_view SettingsReferenceSeparator = "----------------------------------------";

constexpr std::string_view SettingsReferenceHeader[] = {
    "Settings reference",
    "",
    "The settings below are read from the settings file, one section each; a launch",
    "argument <Section>.<Field>=<value> sets one of them for a single run.",
    SettingsReferenceSeparator,
    "Each entry names its section and field, with the value the program holds now,",
    "followed by its description.",
    SettingsReferenceSeparator,
    "",
    "Settings:",
};

constexpr std::string_view SettingsReferenceFooter[] = {
    "",
    SettingsReferenceSeparator,
    "Fields without a value shown hold no value, or one without a text of its own.",
    "Secret fields are listed without their value.",
    "The Launch section is read from the launch arguments only;",
    "it is not stored in the settings file.",
    SettingsReferenceSeparator,
};

} // namespace

bool SettingsReferenceCommand::ValidateArguments(std::span<const std::string>) const { return true; }

void SettingsReferenceCommand::WriteFields(const UtilityContext& output, std::span<const DocumentedSection> sections) {
    for (const DocumentedSection& entry : sections) {
        for (const FieldInfo* field : SettingsDocSections::DescribedFields(*entry.Section)) {
            output.WriteLine("");
            std::string line = fmt::format("* `{}.{}`:", entry.Name, field->Name());
            std::optional<std::string> value;
            if (!field->HasMarker<SecretSetting>()) value = SettingsDocSections::ValueText(*entry.Section, *field);
            if (value) line += fmt::format(" = `{}`.", *value);
            output.WriteLine(line);
            for (const std::string& description : SettingsDocSections::Description(*entry.Section, *field))
                output.WriteLine(description);
        }
    }
}

int SettingsReferenceCommand::Run(UtilityContext& context, std::span<const std::string>) {
    const UserSettings& settings = settings_ != nullptr ? *settings_ : CurrentSettings();
    for (std::string_view line : SettingsReferenceHeader) context.WriteLine(line);
    LaunchSettingsSection launch{LaunchArguments()};
    WriteFields(context, SettingsDocSections::Sorted(settings.Sections(), launch));
    for (std::string_view line : SettingsReferenceFooter) context.WriteLine(line);
    return 0;
}

} // namespace Veltor::Common

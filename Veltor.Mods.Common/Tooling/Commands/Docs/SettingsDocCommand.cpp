/*
 * Prints the settings document from settings objects built on the spot rather than from those of
 * the running user. Run writes the title and introduction, creates default settings and a launch
 * section, and lets SettingsDocSections merge them into one sorted list. WriteSections then walks
 * the list and takes fields, descriptions and default values from the same helper class.
 */
#include "Veltor.Mods.Common/Tooling/Commands/Docs/SettingsDocCommand.h"

#include "Veltor.Game/Settings/LaunchArguments.h"
#include "Veltor.Game/Settings/LaunchSettingsSection.h"
#include "Veltor.Game/Settings/UserSettings.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Tooling/Commands/Docs/DocumentVersion.h"
#include "Veltor.Mods.Common/Tooling/Commands/Docs/SettingsDocSections.h"

#include <fmt/format.h>

#include <filesystem>

namespace Veltor::Common {

namespace {

constexpr std::string_view SettingsDocIntroduction[] = {
    "The settings are kept in a settings file in the user's support directory.",
    "",
    "The file holds one top-level entry per section, with the section's fields",
    "indented below it. Only the settings that differ from their defaults are",
    "written; the game keeps the rest of the file (comments, blank lines and",
    "entries it does not know) as it was.",
    "",
    "A setting can also be given for one run as a launch argument of the form",
    "`<Section>.<Field>=<value>`, which wins over the file:",
    "`Graphics.MaxFramerate=30`.",
    "",
    "The defaults below are those of a fresh installation.",
    "",
};

constexpr std::string_view SettingsDocLaunchNote =
    "These values are read from the launch arguments only; the settings file does not hold them.";

} // namespace

bool SettingsDocCommand::ValidateArguments(std::span<const std::string>) const { return true; }

// Keeps the order of the list it is given and does no sorting of its own.
void SettingsDocCommand::WriteSections(const UtilityContext& output, std::span<const DocumentedSection> sections) {
    for (const DocumentedSection& entry : sections) {
        const std::vector<const FieldInfo*> fields = SettingsDocSections::DescribedFields(*entry.Section);
        // Tested before the heading is written, so a section with nothing to describe leaves no
        // trace.
        if (fields.empty()) continue;
        output.WriteLine(fmt::format("## {}", entry.Name));
        if (entry.Name == SettingsDocSections::LaunchSectionName) {
            output.WriteLine(SettingsDocLaunchNote);
            output.WriteLine("");
        }
        for (const FieldInfo* field : fields) {
            output.WriteLine(fmt::format("### {}", field->Name()));
            for (const std::string& line : SettingsDocSections::Description(*entry.Section, *field)) {
                output.WriteLine(line);
                // The blank line after each description line makes it a paragraph of its own;
                // without it, neighbouring lines would run together when rendered.
                output.WriteLine("");
            }
            const std::optional<std::string> value = SettingsDocSections::ValueText(*entry.Section, *field);
            // A default without a text of its own ends the field here, leaving just its heading
            // and description.
            if (!value) continue;
            output.WriteLine(fmt::format("{}{}", DefaultLead, *value));
            output.WriteLine("");
            // The block repeats the same value text as the default line above, placed under its
            // section name as an example of a file entry.
            output.WriteLine("```yaml");
            output.WriteLine(fmt::format("{}: ", entry.Name));
            output.WriteLine(fmt::format("\t{}: {}", field->Name(), *value));
            output.WriteLine("```");
        }
    }
}

int SettingsDocCommand::Run(UtilityContext& context, std::span<const std::string> arguments) {
    context.Publish();
    const std::string version = DocumentVersion(context, arguments);
    context.WriteLine(fmt::format("# Settings ({})", version));
    context.WriteLine("");
    for (std::string_view line : SettingsDocIntroduction) context.WriteLine(line);

    const LaunchArguments launchArguments;
    // The empty path and the empty launch arguments keep the user's file and this run's own
    // options out of the printed defaults. The arguments passed to Run go to DocumentVersion
    // alone.
    const UserSettings settings(std::filesystem::path(), launchArguments);
    // The braces matter: with round brackets this line would declare a function instead of a
    // variable.
    LaunchSettingsSection launch{LaunchArguments()};
    // The list entries point to their sections, so settings and launch have to stay alive until
    // WriteSections returns.
    WriteSections(context, SettingsDocSections::Sorted(settings.Sections(), launch));
    return 0;
}

} // namespace Veltor::Common

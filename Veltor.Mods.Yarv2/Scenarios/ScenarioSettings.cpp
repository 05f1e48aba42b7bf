/*
 * Builds the flight group from a lookup, reading the enable key first and the others only once it
 * is on. A tick limit that does not parse or lies out of range is replaced silently, while a bad
 * reference path throws, so Read then returns no settings at all. CreateEnabled bypasses both the
 * lookup and the file check.
 */
#include "Veltor.Mods.Yarv2/Scenarios/ScenarioSettings.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Yarv2/Scenarios/ScenarioSettingText.h"

#include <fmt/format.h>

#include <filesystem>
#include <system_error>

namespace Veltor::Yarv2 {

namespace {

std::string ReferenceTrackFullPath(const std::optional<std::string>& text) {
    // IsBlank covers the missing and the empty text, so it has to come first for front() to be
    // valid. White space before the slash is not trimmed and makes the path fail.
    if (ScenarioSettingText::IsBlank(text) || text->front() != '/')
        throw InvalidOperationError("The reference track path of the flight scenarios must be an absolute path.");
    // Normalising works on the text alone: "/a/b/../c" becomes "/a/c" without following links.
    const std::string path = std::filesystem::path(*text).lexically_normal().string();
    std::error_code error;
    // status follows symbolic links, so a link to a regular file passes. The error_code overload
    // reports a failure without throwing, so it ends in the same FileNotFoundError.
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (error || !std::filesystem::is_regular_file(status))
        throw FileNotFoundError(fmt::format("The reference track '{}' is not an existing file.", path), path);
    return path;
}

} // namespace

ScenarioSettings ScenarioSettings::Read(const ScenarioSettingLookup& lookup) {
    ScenarioSettings settings;
    if (!ScenarioSettingText::IsEnabled(lookup(EnabledKey))) return settings;
    settings.Enabled = true;
    settings.StepTickLimit = ScenarioSettingText::ParseClampedInt(lookup(StepTickLimitKey), DefaultStepTickLimit,
                                                                  MinStepTickLimit, MaxStepTickLimit);
    settings.RunName = ScenarioSettingText::RunNameOrTimeStamp(lookup(RunNameKey));
    settings.ReferenceTrackPath = ReferenceTrackFullPath(lookup(ReferenceTrackKey));
    return settings;
}

ScenarioSettings ScenarioSettings::CreateEnabled() {
    ScenarioSettings settings;
    settings.Enabled = true;
    settings.RunName = std::string(ScenarioSettingText::BuiltInRunName);
    // Unset, unlike the empty string that a disabled group holds.
    settings.ReferenceTrackPath = std::nullopt;
    return settings;
}

std::string ScenarioSettings::SanitiseRunName(const std::optional<std::string>& text) {
    return ScenarioSettingText::FilterRunName(text);
}

} // namespace Veltor::Yarv2

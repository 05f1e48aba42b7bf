/*
 * Lists the launch words with a placeholder for the value and a short description, taking the keys
 * from the constants of ApplicationCore and UserSettings so that a renamed key shows here too.
 */
#include "Veltor.Game/Application/Launch/EngineLaunchWords.h"

#include "Veltor.Game/Application/ApplicationCore.h"
#include "Veltor.Game/Settings/UserSettings.h"

#include <array>

namespace Veltor {

std::span<const LaunchWord> EngineLaunchWords() {
    // Static, because the returned span only points at the array. The size has to follow the
    // entries: one too many does not compile, and one too few leaves an empty word at the end.
    static constexpr std::array<LaunchWord, 8> words = {{
        {ApplicationCore::PackageKey, "<id>", "the content package to load"},
        {ApplicationCore::SearchPathsKey, "<folder>,...", "the folders the content packages are looked for in"},
        {ApplicationCore::SupportDirectoryKey, "<folder>", "the folder the engine keeps its files in"},
        {ApplicationCore::EngineDirectoryKey, "<folder>", "the engine's own folder (that of the program)"},
        {UserSettings::PathLaunchKey, "<file>", "the settings file"},
        {ApplicationCore::BenchmarkKey, "<label>", "records a performance benchmark under the label"},
        {ApplicationCore::RelaunchProgramKey, "<program>", "the program a restart runs"},
        {ApplicationCore::RegistrationKey, "<path>", "registers the loaded package under the path for this run"},
    }};
    return words;
}

// The key is a pattern for the reader, not a word to compare arguments with, so it stays out of
// the list above.
const LaunchWord& SettingsLaunchWord() {
    static constexpr LaunchWord word{
        "<Section>.<Field>", "<value>",
        "a user setting for this run (Graphics.WindowWidth=1280, Sound.SoundVolume=0.5, ...)"};
    return word;
}

} // namespace Veltor

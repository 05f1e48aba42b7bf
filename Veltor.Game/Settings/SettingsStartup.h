#pragma once

// The one UserSettings of the process: made once at start-up from the
// settings file (the one a SettingsFile= launch argument names, else the one
// in the support directory: UserSettings::PathFromLaunchArguments) and the
// launch arguments, and read by the rest of the engine from here.

#include "Veltor.Game/Settings/LaunchArguments.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Veltor {

class GameSettings;
class UserSettings;

// Makes and keeps the settings; InvalidOperationError when they were made
// before. A settings file that does not read is salvaged (see
// SettingsFileRecovery), told about on the error output and in the log,
// and read again; its error passes on when it still does not read, and
// the settings' other errors pass on as they are. A file whose values do
// not all read is kept aside too (its lines stay) and told about the same
// way.
UserSettings& InitializeSettings(const LaunchArguments& arguments);
// The same with the server section in its own file.
UserSettings& InitializeSettingsWithModDefaults(const LaunchArguments& arguments,
                                                const std::filesystem::path& modSectionPath);

// The settings; NullReferenceError before InitializeSettings.
UserSettings& CurrentSettings();
bool HasSettings() noexcept;

// The game section of the settings, for code that reads an option at every
// use; before the settings are made, a section with the defaults.
const GameSettings& CurrentGameSettings();

// What the start-up told the user (on the error output and in the log)
// about settings files that did not read whole, each once: the reports not
// taken yet, for the settings window to show.
std::vector<std::string> TakeSettingsFileReports();

// Forgets the settings. Only tests call this.
void ResetSettingsForTesting();

} // namespace Veltor

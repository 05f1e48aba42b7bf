#include "Veltor.Game/Settings/SettingsStartup.h"

#include "Veltor.Game/Settings/UserSettings.h"
#include "Veltor.Game/Support/Errors.h"

#include <atomic>

namespace Veltor {

namespace {

// Written at start-up, read from any thread.
std::atomic<std::shared_ptr<UserSettings>>& SettingsStartupSlot() {
    static std::atomic<std::shared_ptr<UserSettings>> slot;
    return slot;
}

UserSettings& Keep(std::shared_ptr<UserSettings> settings) {
    std::shared_ptr<UserSettings> expected;
    if (!SettingsStartupSlot().compare_exchange_strong(expected, settings))
        throw InvalidOperationError("The user settings are made once, at start-up.");
    return *settings;
}

void RequireNoSettings() {
    if (HasSettings()) throw InvalidOperationError("The user settings are made once, at start-up.");
}

} // namespace

UserSettings& InitializeSettings(const LaunchArguments& arguments) {
    RequireNoSettings();
    return Keep(std::make_shared<UserSettings>(UserSettings::PathFromLaunchArguments(arguments), arguments));
}

UserSettings& InitializeSettingsWithModDefaults(const LaunchArguments& arguments,
                                                const std::filesystem::path& modSectionPath) {
    RequireNoSettings();
    return Keep(
        std::make_shared<UserSettings>(UserSettings::PathFromLaunchArguments(arguments), modSectionPath, arguments));
}

UserSettings& CurrentSettings() {
    std::shared_ptr<UserSettings> settings = SettingsStartupSlot().load();
    if (!settings) throw NullReferenceError("The user settings have not been made yet.");
    // The slot keeps them for the rest of the process.
    return *settings;
}

bool HasSettings() noexcept { return SettingsStartupSlot().load() != nullptr; }

const GameSettings& CurrentGameSettings() {
    std::shared_ptr<UserSettings> settings = SettingsStartupSlot().load();
    if (settings) return settings->Game;
    static const GameSettings defaults;
    return defaults;
}

void ResetSettingsForTesting() { SettingsStartupSlot().store(nullptr); }

} // namespace Veltor

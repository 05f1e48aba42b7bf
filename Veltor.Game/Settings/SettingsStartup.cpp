#include "Veltor.Game/Settings/SettingsStartup.h"

#include "Veltor.Game/Settings/SettingsFileRecovery.h"
#include "Veltor.Game/Settings/UserSettings.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Logging/Logging.h"

#include <fmt/format.h>

#include <atomic>
#include <cstdio>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace Veltor {

namespace {

// What the start-up told the user about the settings files, until the
// settings window has shown it.
std::mutex& ReportLock() {
    static std::mutex lock;
    return lock;
}

std::vector<std::string>& UnshownReports() {
    static std::vector<std::string> reports;
    return reports;
}

void Tell(const std::string& report) {
    WriteLogLine(UserSettings::LogChannel, report);
    fmt::print(stderr, "{}\n", report);
    std::fflush(stderr);
    const std::lock_guard guard(ReportLock());
    UnshownReports().push_back(report);
}

// Values that do not read keep their lines in the file; the file is kept
// aside all the same, before anything rewrites it.
void TellValueProblems(const UserSettings& settings) {
    if (settings.ValueProblems().empty()) return;
    std::vector<std::string> main;
    std::vector<std::string> mod;
    for (const std::string& problem : settings.ValueProblems())
        (settings.ModSectionPath() && problem.starts_with(settings.ModSectionPath()->string() + ":") ? mod : main)
            .push_back(problem);
    for (const auto& [file, problems] : {std::pair(settings.Path(), main),
                                         std::pair(settings.ModSectionPath().value_or(std::filesystem::path()), mod)}) {
        if (problems.empty()) continue;
        try {
            Tell(SettingsFileRecovery::ValuesText(file, problems, SettingsFileRecovery::KeepCopy(file)));
        } catch (const Error& error) {
            WriteLogLine(UserSettings::LogChannel, error.what());
            Tell(fmt::format("{} (A copy of it could not be kept: {})",
                             SettingsFileRecovery::ValuesText(file, problems, file), error.what()));
        }
    }
}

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

// A damaged file does not keep the program from starting: it is salvaged
// (SettingsFileRecovery) and read again, and the user is told which line
// stopped the reading and where the whole file was kept. A file that still
// does not read after a few cuts passes its error on.
template <class Make>
std::shared_ptr<UserSettings> MakeRecovering(const Make& make, const std::vector<std::filesystem::path>& files) {
    constexpr int32_t Attempts = 4;
    for (int32_t attempt = 1;; ++attempt) {
        try {
            std::shared_ptr<UserSettings> settings = make();
            TellValueProblems(*settings);
            return settings;
        } catch (const ContentError& error) {
            if (attempt == Attempts) throw;
            const std::filesystem::path* damaged = nullptr;
            for (const std::filesystem::path& file : files)
                if (damaged == nullptr && SettingsFileRecovery::ErrorLine(error.what(), file)) damaged = &file;
            if (damaged == nullptr) damaged = &files.front();
            Tell(SettingsFileRecovery::Salvage(*damaged, error.what()).Text());
        }
    }
}

} // namespace

UserSettings& InitializeSettings(const LaunchArguments& arguments) {
    RequireNoSettings();
    const std::filesystem::path path = UserSettings::PathFromLaunchArguments(arguments);
    return Keep(MakeRecovering([&] { return std::make_shared<UserSettings>(path, arguments); }, {path}));
}

UserSettings& InitializeSettingsWithModDefaults(const LaunchArguments& arguments,
                                                const std::filesystem::path& modSectionPath) {
    RequireNoSettings();
    const std::filesystem::path path = UserSettings::PathFromLaunchArguments(arguments);
    return Keep(MakeRecovering([&] { return std::make_shared<UserSettings>(path, modSectionPath, arguments); },
                               {path, modSectionPath}));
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

std::vector<std::string> TakeSettingsFileReports() {
    const std::lock_guard guard(ReportLock());
    return std::exchange(UnshownReports(), {});
}

void ResetSettingsForTesting() {
    SettingsStartupSlot().store(nullptr);
    const std::lock_guard guard(ReportLock());
    UnshownReports().clear();
}

} // namespace Veltor

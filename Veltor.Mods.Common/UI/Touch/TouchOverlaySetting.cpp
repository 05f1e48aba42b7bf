/*
 * Keeps the setting as one value in memory and mirrors it to a file. Reading and changing it both
 * pass through Load first, which tries the disk once until a reset, so a change is compared with
 * the stored value or, failing that, the default. Standard exceptions from either direction end in
 * the log, and the value in memory stays in force.
 */
#include "Veltor.Mods.Common/UI/Touch/TouchOverlaySetting.h"

#include "Veltor.Game/Support/Files/AtomicFileWrite.h"
#include "Veltor.Game/Support/Text/BooleanText.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Logging/Logging.h"
#include "Veltor.Game/Support/Files/PlatformPaths.h"

#include <fmt/format.h>

#include <exception>
#include <fstream>
#include <optional>
#include <string>

namespace Veltor::Common {

namespace {

struct TouchOverlayState {
    bool value = true;
    bool loaded = false;
};

TouchOverlayState& TouchOverlay() {
    static TouchOverlayState state;
    return state;
}

void LogTouchOverlayFailure(std::string_view what, const std::exception& error) {
    WriteLogLine(TouchOverlaySetting::LogChannel,
                 fmt::format("The touch overlay setting could not be {}: {}", what, error.what()));
}

} // namespace

std::filesystem::path TouchOverlaySetting::FilePath() {
    return std::filesystem::path(PlatformPaths::DefaultSupportDirectory()) / FileName;
}

bool TouchOverlaySetting::Enabled() {
    Load();
    return TouchOverlay().value;
}

void TouchOverlaySetting::SetEnabled(bool value) {
    Load();
    TouchOverlayState& state = TouchOverlay();
    // With no file on disk the value is already true, so switching the overlay on writes nothing,
    // while switching it off saves.
    if (state.value == value) return;
    state.value = value;
    Save();
}

void TouchOverlaySetting::ResetForTesting() noexcept { TouchOverlay() = TouchOverlayState(); }

void TouchOverlaySetting::Load() {
    TouchOverlayState& state = TouchOverlay();
    if (state.loaded) return;
    // Set before the attempt, so a missing or faulty file is tried and logged once rather than at
    // every query.
    state.loaded = true;
    try {
        const std::filesystem::path path = FilePath();
        if (!std::filesystem::is_regular_file(path)) return;
        const std::uintmax_t size = std::filesystem::file_size(path);
        if (size > MaxFileBytes)
            throw IoError(fmt::format("{} holds {} bytes, more than a setting can.", path.string(), size));
        std::ifstream file(path, std::ios::binary);
        if (!file) throw IoError(fmt::format("{} cannot be opened.", path.string()));
        std::string text(static_cast<std::size_t>(size), '\0');
        file.read(text.data(), static_cast<std::streamsize>(text.size()));
        // The file may have shrunk since its size was taken; cutting the text to the count read
        // drops leftover zero bytes before parsing.
        text.resize(static_cast<std::size_t>(file.gcount()));
        if (const std::optional<bool> parsed = ParseBooleanText(text)) state.value = *parsed;
    } catch (const std::exception& error) {
        LogTouchOverlayFailure("read", error);
    }
}

void TouchOverlaySetting::Save() {
    try {
        WriteFileAtomically(FilePath(), std::string_view(TouchOverlay().value ? "true" : "false"));
    } catch (const std::exception& error) {
        LogTouchOverlayFailure("saved", error);
    }
}

} // namespace Veltor::Common

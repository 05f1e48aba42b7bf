#pragma once

// The player's choice whether the on-screen touch overlay (the touch
// scroll stick and its kind) shows: one boolean in a small text file of
// its own, FileName in the support directory, read on first use and
// rewritten (atomically) on every change. A missing, unreadable or
// oversized file, or one whose text is no boolean, leaves the overlay on;
// failures are logged, never raised.
//
// Game thread only: the value is one static.

#include <cstdint>
#include <filesystem>
#include <string_view>

namespace Veltor::Common {

class TouchOverlaySetting {
public:
    static constexpr std::string_view FileName = "touch-overlay.txt";
    // Longer files are not read: the file holds one word.
    static constexpr std::uintmax_t MaxFileBytes = 64;
    static constexpr std::string_view LogChannel = "settings";

    TouchOverlaySetting() = delete;

    static std::filesystem::path FilePath();
    static bool Enabled();
    // Writes the file only when the value changes.
    static void SetEnabled(bool value);
    // Forgets the loaded value (for tests): the next use reads the file.
    static void ResetForTesting() noexcept;

private:
    static void Load();
    static void Save();
};

} // namespace Veltor::Common

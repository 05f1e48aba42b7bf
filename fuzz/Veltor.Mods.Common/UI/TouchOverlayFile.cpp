// Arbitrary bytes as the touch overlay preference file: reading it never
// fails and gives false only for the text "false" (in any letter case,
// with white space around it); anything else leaves the overlay on.

#include "Veltor.Game/Support/Text/BooleanText.h"
#include "Veltor.Game/Support/Files/PlatformPaths.h"
#include "Veltor.Mods.Common/UI/Touch/TouchOverlaySetting.h"

#include "FuzzSupport.h"
#include "TestSupport/Files/TempDirectory.h"

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <optional>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace Veltor;
    using Common::TouchOverlaySetting;
    // The file goes to a folder of the run's own, never the player's.
    static Veltor::Testing::TempDirectory folder;
    static const bool settled = [] {
        PlatformPaths::ResetForTesting();
        PlatformPaths::SetSupportDirectoryOverride(folder.Path().string());
        return true;
    }();
    (void)settled;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::ofstream(TouchOverlaySetting::FilePath(), std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    TouchOverlaySetting::ResetForTesting();
    const bool enabled = TouchOverlaySetting::Enabled();
    const std::optional<bool> parsed = ParseBooleanText(bytes);
    const bool expected = size > TouchOverlaySetting::MaxFileBytes || !parsed.has_value() || *parsed;
    Fuzzing::Check(enabled == expected);
    TouchOverlaySetting::ResetForTesting();
    return 0;
}

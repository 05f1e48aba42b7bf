// Bytes as a name typed for a saved game: the file-name test and the rename
// test answer without an error, and a name the rename test accepts is a
// valid file name that stays in the saved-game folder. The first byte
// splits the bytes into the old and the new name.

#include "Veltor.Mods.Common/UI/Browsers/SavedGameBrowserPanel.h"

#include "FuzzSupport.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

using Veltor::Common::SavedGameBrowserPanel;
using Veltor::Fuzzing::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    (void)SavedGameBrowserPanel::IsValidFileName(bytes);
    const std::size_t cut = bytes.empty() ? 0 : static_cast<uint8_t>(bytes[0]) % bytes.size();
    const std::string_view oldName = bytes.substr(bytes.empty() ? 0 : 1, cut == 0 ? 0 : cut - 1);
    const std::string_view newName = bytes.substr(cut == 0 ? (bytes.empty() ? 0 : 1) : cut);
    // A folder that does not exist: nothing is ever taken in it.
    const std::filesystem::path folder = "/nonexistent-veltor-saved-games";
    if (SavedGameBrowserPanel::CanRenameTo(folder, oldName, newName)) {
        const std::string fileName = std::string(newName) + std::string(SavedGameBrowserPanel::FileExtension);
        Check(newName != oldName);
        Check(SavedGameBrowserPanel::IsValidFileName(fileName));
        Check((folder / fileName).parent_path() == folder);
    }
    return 0;
}

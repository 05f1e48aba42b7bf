#pragma once

// The item bar's saved state: the chosen items in display order, the large
// mode flag and the format version, in a small data-tree text file of the
// support directory:
//
//     Version: 4
//     Items: deploy,guard,stop
//     Large: False
//
// The file is the user's to edit or break: whatever it holds, loading gives
// settings (the defaults for anything it cannot use) and never fails.
// Saving replaces the file as a whole, so a crash leaves the old or the new
// file, never half of one.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Yarv2 {

class ItemBarSettings {
public:
    static constexpr int32_t CurrentVersion = 4;
    // A file without a version entry was written before versions existed.
    static constexpr int32_t UnversionedVersion = 1;
    static constexpr std::string_view FileName = "yarv2-item-bar.yaml";
    static constexpr std::string_view VersionKey = "Version";
    static constexpr std::string_view NamesKey = "Items";
    static constexpr std::string_view LargeKey = "Large";
    static constexpr char Separator = ',';

    std::vector<std::string> Names;
    bool Large = false;
    int32_t Version = CurrentVersion;

    // The defaults: the default names, small mode, the current version.
    ItemBarSettings();

    // The file in the support directory.
    static std::filesystem::path FilePath();

    static ItemBarSettings Load();
    static ItemBarSettings Load(const std::filesystem::path& path);
    // The settings of the file's text.
    static ItemBarSettings FromText(std::string_view text);
    // Keeps the known names, first of each, at the current version.
    static void Save(const std::vector<std::string>& names, bool large);
    static void Save(const std::filesystem::path& path, const std::vector<std::string>& names, bool large);
    static std::string ToText(const std::vector<std::string>& names, bool large);

    static std::vector<std::string> LoadNames() { return Load().Names; }
    // Keeps the stored large mode flag.
    static void SaveNames(const std::vector<std::string>& names) { Save(names, Load().Large); }
};

} // namespace Veltor::Yarv2

// Bytes as the user's settings: up to the first zero byte the settings
// file, up to the second the mod section file (used when the first byte of
// the input is odd), the rest launch arguments, one a line. The settings
// are loaded (sections, overrides, the mod section, the launch values),
// saved, loaded again and saved again. Only the documented errors may come
// out: the parser's ContentError for a file that is no data-tree text, and
// ArgumentError from saving a value the text cannot carry. What one save
// writes loads to settings that save the very same files (a fixed point),
// with the same override table. The files live in a folder of this
// process, emptied after each input.

#include "Veltor.Game/Settings/LaunchArguments.h"
#include "Veltor.Game/Settings/UserSettings.h"
#include "Veltor.Game/Support/Errors.h"

#include "FuzzSupport.h"
#include "TestSupport/Files/TempDirectory.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace Veltor;
using Fuzzing::Check;

void WriteFile(const std::filesystem::path& path, std::string_view text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(text.data(), static_cast<std::streamsize>(text.size()));
}

std::optional<std::string> FileText(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

bool SameOverrides(const UserSettings::OverrideTable& a, const UserSettings::OverrideTable& b) {
    if (a.Count() != b.Count()) return false;
    for (std::size_t i = 0; i < a.Count(); ++i)
        if (a.At(i).first != b.At(i).first || a.At(i).second != b.At(i).second) return false;
    return true;
}

void Run(const std::filesystem::path& folder, const uint8_t* data, std::size_t size) {
    if (size == 0) return;
    const bool mod = (data[0] & 1) != 0;
    std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::filesystem::path path = folder / "settings.yaml";
    const std::filesystem::path modPath = folder / "mod-settings.yaml";
    WriteFile(path, Fuzzing::TakePart(rest));
    WriteFile(modPath, Fuzzing::TakePart(rest));
    std::vector<std::string> lines;
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        lines.emplace_back(rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    const LaunchArguments arguments(lines);
    auto load = [&] { return std::make_unique<UserSettings>(path, modPath, arguments, mod); };

    std::unique_ptr<UserSettings> settings;
    if (!Fuzzing::Attempt<Fuzzing::ErrorKinds<ContentError>>([&] { settings = load(); })) return;
    if (!Fuzzing::Attempt<Fuzzing::ErrorKinds<ArgumentError>>([&] { settings->Save(); })) return;
    const std::optional<std::string> saved = FileText(path);
    const std::optional<std::string> savedMod = FileText(modPath);

    std::unique_ptr<UserSettings> again = load();
    Check(SameOverrides(again->Overrides, settings->Overrides));
    again->Save();
    Check(FileText(path) == saved);
    Check(FileText(modPath) == savedMod);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    Fuzzing::SilenceLogs();
    static const Veltor::Testing::TempDirectory folder = [] {
        Fuzzing::PreferMemoryTempFolder();
        return Veltor::Testing::TempDirectory();
    }();
    Run(folder.Path(), data, size);
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) std::filesystem::remove_all(entry);
    return 0;
}

// Bytes as an install description and its source. The input is split at
// zero bytes: the data-tree text of one action (its key chooses the action:
// "Raw", "Legacy", "Zip", anything else copies files), then the source file
// "src.bin" (the copy action's folder "disc" holds it as "a.bin"). The
// support directory, where targets may go, and a folder "outside" beside it
// lie in one temporary folder.
//
// Whatever the description, a run ends or raises one of the documented
// kinds; afterwards every file in the support directory is a target the
// run listed, no temporary file is left, and nothing appears outside.
// Only descriptions whose target keys stay inside the temporary folder
// (written with the directory token) are tried, so that a fault cannot
// reach the machine's files.

#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Files/PlatformPaths.h"
#include "Veltor.Mods.Common/Tooling/Install/CopyFilesAction.h"
#include "Veltor.Mods.Common/Tooling/Install/ExtractLegacyArchiveAction.h"
#include "Veltor.Mods.Common/Tooling/Install/ExtractRawRegionAction.h"
#include "Veltor.Mods.Common/Tooling/Install/ExtractZipAction.h"

#include "FuzzSupport.h"
#include "TestSupport/Files/TempDirectory.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace Veltor;
using namespace Veltor::Common;
using Fuzzing::Check;
namespace fs = std::filesystem;

using InstallErrors = Fuzzing::ErrorKinds<ContentError, KeyNotFoundError, InvalidDataError, EndOfStreamError, IoError,
                                          FormatError, OverflowError, NotSupportedError, ArgumentError>;

const Veltor::Testing::TempDirectory& Folder() {
    static const Veltor::Testing::TempDirectory folder = [] {
        Fuzzing::PreferMemoryTempFolder();
        return Veltor::Testing::TempDirectory();
    }();
    return folder;
}

void WriteFile(const fs::path& path, std::string_view bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Whether every target key, written with the directory token, stays in the
// temporary folder read as plain text (the code's own checks are stricter).
bool Confined(const TextNode& node, const fs::path& top) {
    for (const TextEntry& entry : node.Children()) {
        if (!entry.Key()) continue;
        const std::string_view key = entry.Key().View();
        if (!key.starts_with("^SupportDir/")) return false;
        const fs::path where = fs::path(ResolveDirectoryTokens(key)).lexically_normal();
        const fs::path relative = where.lexically_relative(top);
        if (relative.empty() || *relative.begin() == "..") return false;
    }
    return true;
}

std::unique_ptr<SourceInstallAction> ActionFor(std::string_view key) {
    if (key == "Raw") return std::make_unique<ExtractRawRegionAction>();
    if (key == "Legacy") return std::make_unique<ExtractLegacyArchiveAction>();
    if (key == "Zip") return std::make_unique<ExtractZipAction>();
    return std::make_unique<CopyFilesAction>();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    Fuzzing::AllowInputsUpTo(argc, argv, Fuzzing::LargeInput);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    Fuzzing::SilenceLogs();
    const fs::path top = Folder().Path();
    const fs::path support = top / "support";
    const fs::path outside = top / "outside";
    const fs::path source = top / "source";
    static const bool settled = [&] {
        fs::create_directories(support);
        PlatformPaths::SetSupportDirectoryOverride(support.string());
        return true;
    }();
    (void)settled;

    std::string_view rest(reinterpret_cast<const char*>(data), size);
    const std::string_view description = Fuzzing::TakePart(rest);
    const std::string_view sourceBytes = Fuzzing::TakePart(rest);
    std::vector<TextEntry> entries;
    if (!Fuzzing::Attempt<Fuzzing::ErrorKinds<ContentError>>(
            [&] { entries = ParseTextString(description, "install.yaml", true); }))
        return 0;
    if (entries.empty() || !entries[0].Key() || !Confined(entries[0].Node(), top)) return 0;

    for (const fs::path& folder : {support, outside, source}) {
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    WriteFile(source / "src.bin", sourceBytes);
    WriteFile(source / "disc/a.bin", sourceBytes);

    std::vector<std::string> installed;
    std::unique_ptr<SourceInstallAction> action = ActionFor(entries[0].Key().View());
    // No message callback: the status lines need the process's texts,
    // which a fuzz run does not load.
    Fuzzing::Attempt<InstallErrors>([&] { action->Run(entries[0].Node(), source.string(), nullptr, installed, {}); });

    for (const auto& item : fs::recursive_directory_iterator(support)) {
        if (item.is_directory()) continue;
        const std::string name = item.path().filename().string();
        const bool listed = std::find(installed.begin(), installed.end(), item.path().string()) != installed.end();
        // A leftover temporary has the form InstallTargetFile gives it
        // (".<target>.<pid>-<n>.installing") and is not a listed target; a
        // target's own name may hold ".installing" too.
        Check(listed || !(name.starts_with('.') && name.ends_with(".installing")));
        Check(listed);
    }
    Check(fs::is_empty(outside));
    return 0;
}

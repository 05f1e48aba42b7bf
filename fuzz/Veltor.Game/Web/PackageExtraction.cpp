// Bytes as a downloaded zip package, unpacked with every entry it names as
// its own destination key into a fresh folder: nothing is written outside
// the folder, no more than the cap in all, and a refusal is a ContentError.
// The package's own errors (a damaged archive) are the reader's.

#include "Veltor.Game/Content/Packages/ContentPackage.h"
#include "Veltor.Game/Content/Zip/ZipPackageLoader.h"
#include "Veltor.Game/Support/Streams/MemoryStream.h"
#include "Veltor.Game/Web/DownloadPackageTask.h"

#include "FuzzSupport.h"
#include "TestSupport/Files/TempDirectory.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    Veltor::Fuzzing::SilenceLogs();
    constexpr int64_t Cap = 1 << 20;
    Veltor::Testing::TempDirectory folder;
    const std::filesystem::path root = folder.Path() / "content";
    std::filesystem::create_directories(root);
    std::unique_ptr<Veltor::Stream> stream =
        std::make_unique<Veltor::MemoryStream>(std::vector<uint8_t>(data, data + size), false);
    std::shared_ptr<Veltor::ContentPackage> package;
    std::vector<std::filesystem::path> written;
    try {
        if (!Veltor::ZipPackageLoader::ProbeZipStream(stream, "fuzz.zip", package) || package == nullptr) return 0;
        Veltor::OrderedMap<std::string, std::string> map;
        for (const std::string& name : package->Contents()) map.Set(name, name);
        Veltor::DownloadPackageTask::UnpackEntries(*package, map, {root}, Cap, written, nullptr);
    } catch (const Veltor::Error&) {
    }
    int64_t total = 0;
    for (const auto& item : std::filesystem::recursive_directory_iterator(folder.Path())) {
        const std::filesystem::path relative = item.path().lexically_relative(root);
        Veltor::Fuzzing::Check(!relative.empty() && *relative.begin() != "..");
        Veltor::Fuzzing::Check(!item.is_symlink());
        if (item.is_regular_file()) total += static_cast<int64_t>(item.file_size());
    }
    Veltor::Fuzzing::Check(total <= Cap);
    if (package != nullptr) package->Dispose();
    return 0;
}

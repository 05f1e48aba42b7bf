// Bytes as the zip file of a writable package: the file is loaded, an entry
// is added, the first listed entry is replaced and then deleted (one entry
// of that name: an archive may hold a name twice), and the file is loaded
// again. Only the documented errors may come out (a file that is no archive
// or that the library cannot rewrite, PackageIoError; an entry too large to
// hold, NotSupportedError; an entry name the library refuses to write again,
// ArgumentError). After every change that worked, the file holds the archive
// memory holds, the added entry reads back as written, and the reloaded
// package lists what the changed one listed. The file lives in a folder of
// this process, emptied after each input.

#include "Veltor.Game/Content/Zip/WritableZipPackage.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/Stream.h"
#include "Veltor.Game/Support/Streams/StreamHelpers.h"

#include "FuzzSupport.h"
#include "LargeInputs.h"
#include "TestSupport/Files/TempDirectory.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Veltor;
using Fuzzing::Check;

using ZipErrors = Fuzzing::ErrorKinds<PackageIoError, NotSupportedError>;
// Replacing an entry of the file's own: also a name the library refuses to
// write (ArgumentError), such as one that is not UTF-8.
using ReplaceErrors = Fuzzing::ErrorKinds<PackageIoError, NotSupportedError, ArgumentError>;

std::vector<uint8_t> FileBytes(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::vector<uint8_t> EntryBytes(const ContentPackage& package, std::string_view name) {
    std::unique_ptr<Stream> stream = package.GetStream(name);
    Check(stream != nullptr);
    return ReadAllBytes(std::move(stream));
}

// Runs a change; after one that worked, the file holds what memory holds.
template <class Kinds, class Change>
bool Changed(const std::filesystem::path& path, const WritableZipPackage& package, Change&& change) {
    if (!Fuzzing::Attempt<Kinds>(change)) return false;
    Check(FileBytes(path) == package.ArchiveBytes());
    return true;
}

void Run(const std::filesystem::path& path, const uint8_t* data, std::size_t size) {
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    // Held as the package is everywhere: its listings share it.
    std::shared_ptr<WritableZipPackage> package;
    if (!Fuzzing::Attempt<ZipErrors>([&] { package = std::make_shared<WritableZipPackage>(path, false); })) return;

    const std::vector<uint8_t> added = {'a', 'd', 'd', 'e', 'd'};
    const std::vector<std::string> before = package->Contents();
    if (!Changed<ZipErrors>(path, *package, [&] { package->Update("fuzz/added.txt", added); })) return;
    Check(package->Contains("fuzz/added.txt"));
    Check(EntryBytes(*package, "fuzz/added.txt") == added);
    if (!before.empty()) {
        const std::string& first = before.front();
        if (!Changed<ReplaceErrors>(path, *package, [&] { package->Update(first, added); })) return;
        const auto copies = [&] {
            const std::vector<std::string> names = package->Contents();
            return std::count(names.begin(), names.end(), first);
        };
        const auto copiesBefore = copies();
        if (!Changed<ZipErrors>(path, *package, [&] { package->Delete(first); })) return;
        // An archive may hold a name twice; each Delete removes one entry.
        Check(copies() == copiesBefore - 1);
    }
    const auto again = std::make_shared<WritableZipPackage>(path, false);
    Check(again->Contents() == package->Contents());
    Check(EntryBytes(*again, "fuzz/added.txt") == added);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    Fuzzing::SilenceLogs();
    static const Veltor::Testing::TempDirectory folder = [] {
        Fuzzing::PreferMemoryTempFolder();
        return Veltor::Testing::TempDirectory();
    }();
    const std::filesystem::path path = folder / "package.zip";
    Run(path, data, size);
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) std::filesystem::remove_all(entry);
    return 0;
}

// Bytes as the names a folder package is asked for and the packages
// installed beside it. The input is split at zero bytes: two manifests
// (installed as the packages "first" and "second" of the search folder),
// then operations, one a line: a letter, then a name ("r" reads, "c" asks
// whether the package contains it, "w" writes a few bytes, "d" deletes,
// "o" opens it as a package). The package's
// folder holds a file, a sub-folder and a link to a folder outside it.
//
// Whatever the names, nothing outside the package's folder is read through
// a name that resolves outside, and nothing outside is written or deleted:
// the files beside the folder and behind the link keep their bytes. Writes
// and deletions may raise only ArgumentError (a name outside) and IoError
// (a path the file system refuses, such as one through the link). The
// catalogue of installed packages lists each folder with a manifest either
// as installed or as skipped, in name order, and finds each installed one.
//
// Only names that stay inside the temporary folder are tried, so that a
// fault cannot reach the machine's files.

#include "Veltor.Game/Content/Manifest/ContentManifest.h"
#include "Veltor.Game/Content/Packages/FolderPackage.h"
#include "Veltor.Game/Content/Packages/InstalledPackages.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/Stream.h"

#include "FuzzSupport.h"
#include "TestSupport/Files/TempDirectory.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace Veltor;
using Fuzzing::Check;
namespace fs = std::filesystem;

void WriteFile(const fs::path& path, std::string_view bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string ReadFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// Whether a name stays within the temporary folder even when the package
// mishandled it: read as a path from the package's folder (or as the path
// it is) it does not climb out of the temporary folder. The only link leads
// to a folder as deep as the link, so following it climbs no higher.
bool Confined(std::string_view name, const fs::path& root, const fs::path& temp) {
    const fs::path where = (root / fs::path(name)).lexically_normal();
    const fs::path inside = where.lexically_relative(temp);
    return !inside.empty() && *inside.begin() != "..";
}

// Opening a file as a package reads it: its reader's errors too.
using OpenErrors = Fuzzing::AnyOf<Fuzzing::ErrorKinds<ArgumentError, IoError>, Fuzzing::DataTreeErrors>;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    Fuzzing::SilenceLogs();
    Fuzzing::PreferMemoryTempFolder();
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    const std::string_view firstManifest = Fuzzing::TakePart(rest);
    const std::string_view secondManifest = Fuzzing::TakePart(rest);
    const std::string_view operations = rest;

    Veltor::Testing::TempDirectory temp;
    const fs::path base = temp.Path() / "a" / "b";
    const fs::path root = base / "root";
    const fs::path beside = base / "root-beside" / "kept.txt";
    const fs::path behindLink = base / "elsewhere" / "outside" / "kept.txt";
    WriteFile(root / "file.txt", "inside");
    WriteFile(root / "sub" / "deep.txt", "deep");
    WriteFile(beside, "beside");
    WriteFile(behindLink, "behind the link");
    WriteFile(base / "kept.txt", "above");
    fs::create_directory_symlink(behindLink.parent_path(), root / "link");

    FolderPackage package(root.string());
    std::size_t lineStart = 0;
    while (lineStart < operations.size()) {
        std::size_t lineEnd = operations.find('\n', lineStart);
        if (lineEnd == std::string_view::npos) lineEnd = operations.size();
        const std::string_view line = operations.substr(lineStart, lineEnd - lineStart);
        lineStart = lineEnd + 1;
        if (line.empty()) continue;
        const std::string_view name = line.substr(1);
        if (!Confined(name, root, temp.Path())) continue;
        const std::optional<fs::path> resolved = package.ResolveName(name);
        switch (line[0]) {
        case 'r':
            if (std::unique_ptr<Stream> stream = package.GetStream(name)) {
                Check(resolved.has_value());
                std::vector<uint8_t> bytes(64);
                (void)stream->Read(bytes);
            }
            break;
        case 'c':
            if (package.Contains(name)) Check(resolved.has_value());
            break;
        case 'w': {
            const std::string bytes(lineStart % 7, 'x');
            try {
                package.Update(name, std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
            } catch (const Error& error) {
                Fuzzing::Expect<Fuzzing::ErrorKinds<ArgumentError, IoError>>(error);
            }
            break;
        }
        case 'd': try { package.Delete(name);
            } catch (const Error& error) {
                Fuzzing::Expect<Fuzzing::ErrorKinds<ArgumentError, IoError>>(error);
            }
            break;
        case 'o':
            if (resolved) {
                try {
                    if (std::shared_ptr<ContentPackage> inner = package.OpenPackage(name, nullptr)) inner->Dispose();
                } catch (const Error& error) {
                    Fuzzing::Expect<OpenErrors>(error);
                }
            }
            break;
        default: break;
        }
    }
    Check(ReadFile(beside) == "beside");
    Check(ReadFile(behindLink) == "behind the link");
    Check(ReadFile(base / "kept.txt") == "above");
    Check(std::distance(fs::directory_iterator(behindLink.parent_path()), fs::directory_iterator()) == 1);

    // The catalogue of a search folder with the two packages and a folder
    // without a manifest.
    const fs::path search = temp.Path() / "installed";
    WriteFile(search / "second" / ContentManifest::StandardFileName, secondManifest);
    WriteFile(search / "first" / ContentManifest::StandardFileName, firstManifest);
    fs::create_directories(search / "no-manifest");
    const std::vector<std::string> folders = {search.string()};
    InstalledPackages catalogue(folders, {});
    Check(catalogue.Count() + catalogue.Skipped().size() == 2);
    const std::vector<std::string>& ids = catalogue.Ids();
    if (ids.size() == 2) Check(ids[0] == "first" && ids[1] == "second");
    for (const std::string& id : ids) Check(catalogue.FindPackage(id) != nullptr);
    Check(!catalogue.Contains("no-manifest"));
    catalogue.Dispose();
    return 0;
}

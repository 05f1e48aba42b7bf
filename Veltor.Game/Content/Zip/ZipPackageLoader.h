#pragma once

// Recognises zip archives by their first four bytes (the local file header
// signature 50 4B 03 04) and opens them as zip packages: read with libzip
// when asked as a plain loader, with the engine's strict reader under the
// read context when asked for a package inside another package. Every
// content file system ends its list of loaders with one of these.

#include "Veltor.Game/Content/Zip/NestedZipLoader.h"
#include "Veltor.Game/Content/Packages/PackageLoader.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>

namespace Veltor {

class ContentPackage;
class Stream;
class ZipPackage;

class ZipPackageLoader : public PackageLoader, public NestedZipLoader {
public:
    static constexpr uint32_t LocalHeaderSignature = 0x04034B50;

    // ProbeZipStream on the stream and name.
    bool TryParsePackage(std::unique_ptr<Stream>& stream, std::string_view name, ContentFileSystem* fileSystem,
                         std::shared_ptr<ContentPackage>& package) override;
    using NestedZipLoader::TryParsePackage;

    // Reads the stream's first four bytes and moves back over them. A zip
    // stream is taken (moved out of `stream`) into a new zip package named
    // `name`; otherwise `package` is null and the stream stays with the
    // caller. EndOfStreamError for fewer than four bytes.
    static bool ProbeZipStream(std::unique_ptr<Stream>& stream, std::string_view name,
                               std::shared_ptr<ContentPackage>& package);
    // Reads the file's first four bytes; a zip file gives a package that
    // reads from the file. EndOfStreamError for a file shorter than four
    // bytes.
    static bool ProbeZipPackage(const std::filesystem::path& path, std::shared_ptr<ContentPackage>& package);
    // A package over the zip file that first loads the whole file into memory.
    static std::shared_ptr<ZipPackage> OpenZipPackageInMemory(const std::filesystem::path& path);
};

} // namespace Veltor

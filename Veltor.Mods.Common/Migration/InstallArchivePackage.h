#pragma once

// A single-file install archive opened as a read-only package: a header, a
// table of directories and their files, and the files' imploded data one
// after another from byte 255. An entry is named "directory/file"; opening
// it decompresses the whole file into memory.

#include "Veltor.Game/Content/Packages/ContentPackage.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Veltor {
class Stream;
class ZipReadLimits;
} // namespace Veltor

namespace Veltor::Common {

class InstallArchivePackage final : public ContentPackage {
public:
    static constexpr uint32_t Signature = 0x8C655D13;
    static constexpr int64_t DataStart = 255;
    static constexpr char Separator = '/';

    struct Entry {
        uint32_t Offset = 0; // from DataStart
        uint32_t CompressedSize = 0;
    };

    // Reads the tables. InvalidDataError for records shorter than their
    // names, tables or counts that reach past the file, entries whose data
    // lies past it; ArgumentError for a directory or entry named twice;
    // EndOfStreamError for truncated tables. Entries decompress under the
    // zip reader's default limits unless others are given.
    InstallArchivePackage(std::unique_ptr<Stream> stream, std::string name,
                          std::shared_ptr<const ZipReadLimits> limits = nullptr);
    ~InstallArchivePackage() override;

    std::string Name() const override { return name_; }
    std::vector<std::string> Contents() const override;
    // A memory stream at 0 with the entry's bytes, or null for an unknown
    // name. The decoder's errors pass on; InvalidDataError when the entry
    // expands beyond the limits.
    std::unique_ptr<Stream> GetStream(std::string_view name) const override;
    bool Contains(std::string_view name) const override;
    std::shared_ptr<ContentPackage> OpenPackage(std::string_view, ContentFileSystem*) override { return nullptr; }
    void Dispose() override;

    const Entry* Find(std::string_view name) const { return index_.Find(name); }

private:
    std::string name_;
    std::unique_ptr<Stream> stream_;
    std::shared_ptr<const ZipReadLimits> limits_;
    OrderedMap<std::string, Entry> index_;
};

} // namespace Veltor::Common

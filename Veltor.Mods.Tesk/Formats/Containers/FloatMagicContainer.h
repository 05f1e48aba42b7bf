#pragma once

// A legacy container whose index stands behind the two words 0xFFFFFFFF and
// 0x3F7D70A4, little-endian:
//
//   0   the two words                   8   uint32 index end (the position after the index)
//   12  uint32 name count               16  uint32 entry count
//   20  uint32 name-table size in bytes
//   24  the names: uint16 length, then that many one-byte characters
//   then 20 bytes an entry: 10 not used, uint32 length, uint32 offset, uint16 name index
//
// Offsets are positions in the container's stream. The container owns the
// stream and serves its files as windows onto it; a file inside may itself
// be a package (OpenPackage). A name that several entries index keeps its
// first place in Contents and its last entry.

#include "Veltor.Game/Content/Packages/ContentPackage.h"
#include "Veltor.Game/Content/Packages/PackageReadContext.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"
#include "Veltor.Mods.Common/LegacyFormats/SharedRegionSource.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Veltor::Tesk {

class FloatMagicContainer final : public ContentPackage {
    struct Passkey {};

public:
    static constexpr uint32_t FirstWord = 0xFFFFFFFF;
    static constexpr uint32_t SecondWord = 0x3F7D70A4;

    struct Entry {
        uint32_t Offset = 0;
        uint32_t Length = 0;
    };

    // Reads the index from position 0 of the stream and takes the stream;
    // nested packages open under `context` (see NestedLegacyPackages.h).
    // InvalidDataError with one message each for wrong leading words, a
    // name table whose size is not the given one and an index that does not
    // end at the given end; ArgumentOutOfRangeError ("nameIndex") for an
    // entry naming no name; EndOfStreamError for a cut index. The stream is
    // closed on every error.
    static std::shared_ptr<FloatMagicContainer> Read(std::unique_ptr<Stream> stream, std::string name,
                                                     const PackageReadContext& context);

    FloatMagicContainer(Passkey, std::unique_ptr<Stream> stream, std::string name, PackageReadContext context);

    std::string Name() const override { return name_; }
    std::vector<std::string> Contents() const override;
    // Null for a name not in the index.
    std::unique_ptr<Stream> GetStream(std::string_view name) const override;
    bool Contains(std::string_view name) const override { return index_.Contains(name); }
    // The named file parsed by the file system's nested loaders, or null
    // (the file's stream closed).
    std::shared_ptr<ContentPackage> OpenPackage(std::string_view name, ContentFileSystem* fileSystem) override;
    void Dispose() override { stream_.Dispose(); }

    const OrderedMap<std::string, Entry>& Index() const noexcept { return index_; }

private:
    void ReadIndex();

    Common::SharedRegionSource stream_;
    OrderedMap<std::string, Entry> index_;
    std::string name_;
    PackageReadContext context_;
};

} // namespace Veltor::Tesk

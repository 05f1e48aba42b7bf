#pragma once

// A legacy container that lists its files as a chain, little-endian: a
// uint32 offset of the first file (0: no files), then for each file its name
// (ReadNameString) and the uint32 offset of the next file, 0 after the last.
// Each file runs to the next one's offset, the last to the stream's end.
// Offsets are positions in the container's stream. A name listed again keeps
// its first entry; the chain still moves on to the next offset.

#include "Veltor.Game/Content/Packages/ContentPackage.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"
#include "Veltor.Mods.Common/LegacyFormats/SharedRegionSource.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Veltor::Tesk {

class MapObjectDictionaryHolder final : public ContentPackage {
public:
    struct Entry {
        uint32_t Offset = 0;
        uint32_t Length = 0;
        std::string Name;
    };

    // Reads the chain from position 0 of the stream and takes the stream.
    // InvalidDataError naming both offsets when a file would end before it
    // starts; EndOfStreamError or InvalidDataError for a cut or bad name.
    // The stream is closed on every error.
    MapObjectDictionaryHolder(std::unique_ptr<Stream> stream, std::string name);

    std::string Name() const override { return name_; }
    std::vector<std::string> Contents() const override;
    // Null for a name not in the index.
    std::unique_ptr<Stream> GetStream(std::string_view name) const override;
    bool Contains(std::string_view name) const override { return index_.Contains(name); }
    // The container holds no packages.
    std::shared_ptr<ContentPackage> OpenPackage(std::string_view, ContentFileSystem*) override { return nullptr; }
    void Dispose() override { stream_.Dispose(); }

    const OrderedMap<std::string, Entry>& Index() const noexcept { return index_; }

private:
    void ReadIndex();

    std::string name_;
    OrderedMap<std::string, Entry> index_;
    Common::SharedRegionSource stream_;
};

} // namespace Veltor::Tesk

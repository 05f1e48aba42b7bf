#pragma once

// A legacy container whose index stands behind a 4-character tag, with
// big-endian numbers:
//
//   0   the tag (checked by ContainerProbes)    4   not used
//   8   uint32 entry count                      12  not used
//   16  the entries: uint32 offset, uint32 length, the name (ReadNameString)
//
// Offsets are positions in the container's stream. The container owns the
// stream and serves its files as windows onto it (SharedRegionSource). A name
// listed twice keeps its first place in Contents and its last entry.

#include "Veltor.Game/Content/Packages/ContentPackage.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"
#include "Veltor.Mods.Common/LegacyFormats/SharedRegionSource.h"
#include "Veltor.Mods.Tesk/Formats/Containers/TaggedIndexEntry.h"

#include <memory>
#include <string>

namespace Veltor::Tesk {

class TaggedIndexContainer final : public ContentPackage {
    struct Passkey {};

public:
    // Reads the index from position 0 of the stream and takes the stream.
    // EndOfStreamError or InvalidDataError (a name without its end) for a
    // bad index; the stream is closed then.
    static std::shared_ptr<TaggedIndexContainer> Read(std::unique_ptr<Stream> stream, std::string name);

    TaggedIndexContainer(Passkey, std::unique_ptr<Stream> stream, std::string name);

    std::string Name() const override { return name_; }
    std::vector<std::string> Contents() const override;
    // KeyNotFoundError for a name not in the index.
    std::unique_ptr<Stream> GetStream(std::string_view name) const override;
    bool Contains(std::string_view name) const override { return index_.Contains(name); }
    // The container holds no packages.
    std::shared_ptr<ContentPackage> OpenPackage(std::string_view, ContentFileSystem*) override { return nullptr; }
    void Dispose() override { stream_.Dispose(); }

    const OrderedMap<std::string, TaggedIndexEntry>& Index() const noexcept { return index_; }

private:
    void ReadIndex();

    std::string name_;
    OrderedMap<std::string, TaggedIndexEntry> index_;
    Common::SharedRegionSource stream_;
};

} // namespace Veltor::Tesk

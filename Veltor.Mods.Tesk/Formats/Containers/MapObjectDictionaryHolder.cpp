/*
 * Walks a linked list of names and offsets once, in the constructor, and turns it into an index of
 * regions. GetStream then opens windows onto the shared stream from that index.
 */
#include "Veltor.Mods.Tesk/Formats/Containers/MapObjectDictionaryHolder.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/Stream.h"
#include "Veltor.Game/Support/Streams/StreamHelpers.h"
#include "Veltor.Mods.Common/LegacyFormats/LegacyIndexNames.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

namespace Veltor::Tesk {

MapObjectDictionaryHolder::MapObjectDictionaryHolder(std::unique_ptr<Stream> stream, std::string name)
    : name_(std::move(name)), stream_(std::move(stream)) {
    try {
        ReadIndex();
    } catch (...) {
        // The holder's own destructor does not run when its constructor throws, so the stream is
        // closed here.
        stream_.Dispose();
        throw;
    }
}

void MapObjectDictionaryHolder::ReadIndex() {
    const std::unique_ptr<Stream> whole = stream_.OpenWhole();
    Stream& s = *whole;
    const int64_t length = s.Length();
    uint32_t offset = ReadUInt32(s);
    while (offset != 0) {
        std::string file = ReadNameString(s);
        const uint32_t next = ReadUInt32(s);
        // With offsets 100 and 250 in a stream of 400 bytes, the first file is 100 to 250 and the
        // last 250 to 400.
        const int64_t end = next != 0 ? int64_t{next} : length;
        // A file ending before it starts would wrap into a huge length.
        if (end < offset)
            throw InvalidDataError(
                fmt::format("The container {} has a file from {} that ends at {}.", name_, offset, end));
        if (!index_.Contains(file)) {
            // Only the last file can need this cap, since the end of any other is itself a 32-bit
            // offset.
            const auto size =
                static_cast<uint32_t>(std::min<int64_t>(end - offset, std::numeric_limits<uint32_t>::max()));
            index_.Add(file, Entry{offset, size, file});
        }
        offset = next;
    }
}

std::vector<std::string> MapObjectDictionaryHolder::Contents() const { return Common::LegacyIndexNames(index_); }

std::unique_ptr<Stream> MapObjectDictionaryHolder::GetStream(std::string_view name) const {
    const Entry* entry = index_.Find(name);
    return entry == nullptr ? nullptr : stream_.OpenRegion(entry->Offset, entry->Length);
}

} // namespace Veltor::Tesk

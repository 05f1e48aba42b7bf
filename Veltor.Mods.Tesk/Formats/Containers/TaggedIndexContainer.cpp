/*
 * Loads a big-endian index of offsets, lengths and names, then opens files as regions of the
 * stream the container keeps. Read creates the container and fills the index before handing it
 * out. Unlike a lookup that returns null, GetStream throws for an unknown name, so callers that
 * are unsure ask Contains first.
 */
#include "Veltor.Mods.Tesk/Formats/Containers/TaggedIndexContainer.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/Stream.h"
#include "Veltor.Game/Support/Streams/StreamHelpers.h"
#include "Veltor.Mods.Tesk/Formats/Containers/LegacyContainerReading.h"
#include "Veltor.Mods.Common/LegacyFormats/LegacyIndexNames.h"

#include <fmt/format.h>

namespace Veltor::Tesk {

namespace {
// The offset and length of an entry, before its name.
constexpr int32_t TaggedEntryBytes = 8;
} // namespace

std::shared_ptr<TaggedIndexContainer> TaggedIndexContainer::Read(std::unique_ptr<Stream> stream, std::string name) {
    auto container = std::make_shared<TaggedIndexContainer>(Passkey{}, std::move(stream), std::move(name));
    try {
        container->ReadIndex();
    } catch (...) {
        // Closes the stream the container has already taken, then lets the reader's error through.
        container->Dispose();
        throw;
    }
    return container;
}

TaggedIndexContainer::TaggedIndexContainer(Passkey, std::unique_ptr<Stream> stream, std::string name)
    : name_(std::move(name)), stream_(std::move(stream)) {}

void TaggedIndexContainer::ReadIndex() {
    const std::unique_ptr<Stream> whole = stream_.OpenWhole();
    Stream& s = *whole;
    ReadExactBytes(s, 8); // the tag and a word not used
    const uint32_t count = ReadUInt32BigEndian(s);
    // The value is dropped, so its byte order does not matter; the read only moves on to the first
    // entry at 16.
    ReadUInt32(s);
    // Eight bytes leave out the name, so this is an upper bound on the entries that fit. The loop
    // still runs to the stated count and fails at the stream's end.
    index_.Reserve(ContainerReserve(s, count, TaggedEntryBytes));
    for (uint32_t i = 0; i < count; ++i) {
        TaggedIndexEntry entry;
        entry.Offset = ReadUInt32BigEndian(s);
        entry.Length = ReadUInt32BigEndian(s);
        entry.Name = ReadNameString(s);
        // The key is a copy because the entry, with its own name, is moved in the same call.
        std::string key = entry.Name;
        index_.Set(std::move(key), std::move(entry));
    }
}

std::vector<std::string> TaggedIndexContainer::Contents() const { return Common::LegacyIndexNames(index_); }

std::unique_ptr<Stream> TaggedIndexContainer::GetStream(std::string_view name) const {
    const TaggedIndexEntry* entry = index_.Find(name);
    if (entry == nullptr) throw KeyNotFoundError(fmt::format("The container {} holds no file named {}.", name_, name));
    return stream_.OpenRegion(entry->Offset, entry->Length);
}

} // namespace Veltor::Tesk

/*
 * Builds a name-to-region index from a container's header and serves each file as a window onto
 * the one shared stream. Read constructs the object and then runs ReadIndex, so the lookups work
 * on a complete index. ReadIndex also derives the nesting context that OpenPackage later hands to
 * the nested loaders together with the stream from GetStream.
 */
#include "Veltor.Mods.Tesk/Formats/Containers/FloatMagicContainer.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/Stream.h"
#include "Veltor.Game/Support/Streams/StreamHelpers.h"
#include "Veltor.Mods.Common/LegacyFormats/NestedLegacyPackages.h"
#include "Veltor.Mods.Tesk/Formats/Containers/LegacyContainerReading.h"
#include "Veltor.Mods.Common/LegacyFormats/LegacyIndexNames.h"

#include <fmt/format.h>

#include <algorithm>

namespace Veltor::Tesk {

namespace {
constexpr int32_t FloatMagicEntryBytes = 20;
constexpr int32_t FloatMagicUnusedBytes = 10;
} // namespace

std::shared_ptr<FloatMagicContainer> FloatMagicContainer::Read(std::unique_ptr<Stream> stream, std::string name,
                                                               const PackageReadContext& context) {
    // The constructor must be public for make_shared, but the private Passkey keeps outside code
    // from naming the argument, so containers come from this function.
    auto container = std::make_shared<FloatMagicContainer>(Passkey{}, std::move(stream), std::move(name), context);
    try {
        container->ReadIndex();
    } catch (...) {
        // The container owns the stream by now, so a failed index read has to close it here before
        // the error passes on.
        container->Dispose();
        throw;
    }
    return container;
}

FloatMagicContainer::FloatMagicContainer(Passkey, std::unique_ptr<Stream> stream, std::string name,
                                         PackageReadContext context)
    : stream_(std::move(stream)), name_(std::move(name)), context_(std::move(context)) {}

void FloatMagicContainer::ReadIndex() {
    const std::unique_ptr<Stream> whole = stream_.OpenWhole();
    Stream& s = *whole;
    const uint32_t first = ReadUInt32(s), second = ReadUInt32(s);
    if (first != FirstWord || second != SecondWord)
        throw InvalidDataError(fmt::format("The container {} does not start with its two marker words.", name_));
    // Declarators are evaluated from left to right, so these four reads follow the order of the
    // words in the stream.
    const uint32_t indexEnd = ReadUInt32(s), nameCount = ReadUInt32(s), entryCount = ReadUInt32(s),
                   tableSize = ReadUInt32(s);
    const int64_t tableStart = s.Position();

    std::vector<std::string> names;
    // Each name takes at least its two length bytes.
    names.reserve(std::min<std::size_t>(ContainerReserve(s, nameCount, 2), tableSize / 2));
    for (uint32_t i = 0; i < nameCount; ++i) names.push_back(ReadFixedText(s, ReadUInt16(s)));
    // Two names of 5 characters take 2 * (2 + 5) = 14 bytes, so the position must be 24 + 14 = 38
    // here. Any other stated size is refused before the entries are read.
    if (s.Position() != tableStart + tableSize)
        throw InvalidDataError(
            fmt::format("The name table of the container {} does not have the size it states.", name_));

    index_.Reserve(ContainerReserve(s, entryCount, FloatMagicEntryBytes));
    for (uint32_t i = 0; i < entryCount; ++i) {
        ReadExactBytes(s, FloatMagicUnusedBytes);
        Entry entry;
        entry.Length = ReadUInt32(s);
        entry.Offset = ReadUInt32(s);
        const uint16_t nameIndex = ReadUInt16(s);
        if (nameIndex >= names.size())
            throw ArgumentOutOfRangeError("nameIndex", fmt::format("An entry of the container {} names name {} of {}.",
                                                                   name_, nameIndex, names.size()));
        // A repeated name replaces the earlier entry, so only its last length counts in the sum
        // below.
        index_.Set(names[nameIndex], entry);
    }
    if (s.Position() != indexEnd)
        throw InvalidDataError(fmt::format("The index of the container {} does not end where it states.", name_));

    // Entries may overlap, so their 64-bit sum can exceed the stream: two entries of 600 bytes in
    // a stream of 1000 declare 1200 and are counted as 1000.
    int64_t declared = 0;
    for (const auto& [file, entry] : index_) declared += entry.Length;
    context_ =
        Common::EnterLegacyPackage(context_, static_cast<int64_t>(index_.Count()), std::min(declared, s.Length()));
}

std::vector<std::string> FloatMagicContainer::Contents() const { return Common::LegacyIndexNames(index_); }

std::unique_ptr<Stream> FloatMagicContainer::GetStream(std::string_view name) const {
    const Entry* entry = index_.Find(name);
    return entry == nullptr ? nullptr : stream_.OpenRegion(entry->Offset, entry->Length);
}

std::shared_ptr<ContentPackage> FloatMagicContainer::OpenPackage(std::string_view name, ContentFileSystem* fileSystem) {
    return Common::OpenNestedLegacyPackage(GetStream(name), name, fileSystem, context_);
}

} // namespace Veltor::Tesk

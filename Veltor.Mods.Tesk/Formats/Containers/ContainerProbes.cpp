/*
 * Recognises container formats by their leading bytes and opens the matching package. The probes
 * look only at a seekable stream standing at 0 and put it back there, so they can run one after
 * another. TryParsePackage tries the tag, then the float magic; it does not try the map object
 * dictionary, whose loose test has its own opening method. The caller's stream is moved from only
 * after a probe has matched.
 */
#include "Veltor.Mods.Tesk/Formats/Containers/ContainerProbes.h"

#include "Veltor.Game/Content/Packages/PackageReadContext.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/Stream.h"
#include "Veltor.Game/Support/Streams/StreamHelpers.h"
#include "Veltor.Mods.Common/LegacyFormats/NestedLegacyPackages.h"
#include "Veltor.Mods.Tesk/Formats/Containers/FloatMagicContainer.h"
#include "Veltor.Mods.Tesk/Formats/Containers/MapObjectDictionaryHolder.h"
#include "Veltor.Mods.Tesk/Formats/Containers/TaggedIndexContainer.h"

#include <algorithm>
#include <vector>

namespace Veltor::Tesk {

namespace {

// The offset, an empty name and the next offset.
constexpr uint32_t SmallestChainIndex = 9;

// Up to `count` leading bytes of a stream at 0 (none elsewhere), the
// position restored.
std::vector<uint8_t> LeadingBytes(Stream& stream, int32_t count) {
    // The empty result fails the size test that each probe makes before it looks at a byte.
    if (!stream.CanSeek() || stream.Position() != 0) return {};
    // A 3-byte stream asked for 4 yields 3 bytes, so a short stream is a failed probe and not an
    // end-of-stream error.
    std::vector<uint8_t> bytes(static_cast<std::size_t>(std::clamp<int64_t>(stream.Length(), 0, count)));
    FillExactly(stream, bytes);
    stream.SetPosition(0);
    return bytes;
}

// Little-endian: 9, 0, 0, 0 gives 9. The caller must have made sure that four bytes exist from
// `at` on.
uint32_t LeadingWord(const std::vector<uint8_t>& bytes, std::size_t at) {
    return uint32_t{bytes[at]} | uint32_t{bytes[at + 1]} << 8 | uint32_t{bytes[at + 2]} << 16 |
           uint32_t{bytes[at + 3]} << 24;
}

} // namespace

bool ContainerProbes::IsTaggedIndexContainer(Stream& stream) {
    const std::vector<uint8_t> bytes = LeadingBytes(stream, 4);
    return bytes.size() == 4 && std::equal(Tag.begin(), Tag.end(), bytes.begin());
}

bool ContainerProbes::IsFloatMagicContainer(Stream& stream) {
    const std::vector<uint8_t> bytes = LeadingBytes(stream, 8);
    return bytes.size() == 8 && LeadingWord(bytes, 0) == FloatMagicContainer::FirstWord &&
           LeadingWord(bytes, 4) == FloatMagicContainer::SecondWord;
}

bool ContainerProbes::IsMapObjectDictionary(Stream& stream) {
    const std::vector<uint8_t> bytes = LeadingBytes(stream, 4);
    if (bytes.size() != 4) return false;
    const uint32_t first = LeadingWord(bytes, 0);
    // A first word of 0 passes whatever the stream's length. Otherwise it must be an offset inside
    // the stream or right at its end: with 100 bytes, 9 and 100 pass while 8 and 101 fail.
    return first == 0 || (first >= SmallestChainIndex && first <= stream.Length());
}

std::shared_ptr<ContentPackage> ContainerProbes::OpenMapObjectDictionary(std::unique_ptr<Stream>& stream,
                                                                         std::string_view name) {
    // On null the caller still owns its stream.
    if (stream == nullptr || !IsMapObjectDictionary(*stream)) return nullptr;
    return std::make_shared<MapObjectDictionaryHolder>(std::move(stream), std::string(name));
}

bool ContainerProbes::TryParsePackage(std::unique_ptr<Stream>& stream, std::string_view name,
                                      ContentFileSystem* fileSystem, std::shared_ptr<ContentPackage>& package) {
    // Without a context from the caller, the package is read as a top-level one.
    return TryParsePackage(stream, name, fileSystem, Common::TopLevelLegacyReadContext(), package);
}

bool ContainerProbes::TryParsePackage(std::unique_ptr<Stream>& stream, std::string_view name, ContentFileSystem*,
                                      const PackageReadContext& context, std::shared_ptr<ContentPackage>& package) {
    package.reset();
    // The package has been cleared by now, so a false result cannot leave an earlier one behind.
    if (stream == nullptr) return false;
    if (IsTaggedIndexContainer(*stream)) {
        // Asked after the match but before the move, so if this throws the caller still holds the
        // stream.
        context.ThrowIfStopped();
        package = TaggedIndexContainer::Read(std::move(stream), std::string(name));
        return true;
    }
    if (IsFloatMagicContainer(*stream)) {
        // Unlike the tagged container, this reader is also handed the context.
        context.ThrowIfStopped();
        package = FloatMagicContainer::Read(std::move(stream), std::string(name), context);
        return true;
    }
    return false;
}

const TypeInfo& ContainerProbes::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<ContainerProbes>("ContainerProbes").Interface<PackageLoader>().Creatable();
    return info;
}

} // namespace Veltor::Tesk

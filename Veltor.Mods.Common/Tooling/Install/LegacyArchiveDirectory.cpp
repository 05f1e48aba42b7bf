/*
 * Parses an archive's directory into an ordered map from file name to stored length and position,
 * without reading the files' data. Read takes the count and the directory position from the
 * header, then walks the entries; their size depends on the name, so each must be parsed to find
 * the next.
 */
#include "Veltor.Mods.Common/Tooling/Install/LegacyArchiveDirectory.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/Stream.h"
#include "Veltor.Game/Support/Streams/StreamHelpers.h"

#include <fmt/format.h>

#include <vector>

namespace Veltor::Common {

LegacyArchiveDirectory LegacyArchiveDirectory::Read(Stream& archive) {
    const int64_t size = archive.Length();
    if (size < HeaderBytes) throw InvalidDataError("The legacy archive is shorter than its header.");
    archive.SetPosition(FileCountPosition);
    const uint16_t count = ReadUInt16(archive);
    archive.SetPosition(DirectoryPositionField);
    // Held in 64 bits so that adding entry sizes to a large uint32 position cannot wrap.
    int64_t at = ReadUInt32(archive);

    LegacyArchiveDirectory directory;
    // Covers bytes 0 to 29 of an entry, ending with the name length, so the name is read right
    // after it.
    std::vector<uint8_t> fixed(30);
    for (uint32_t index = 0; index < count; ++index) {
        if (at + EntryFixedBytes > size)
            throw InvalidDataError(fmt::format("Entry {} of the legacy archive's directory lies past its end.", index));
        archive.SetPosition(at);
        FillExactly(archive, fixed);
        const int64_t nameLength = fixed[NameLengthOffset];
        if (at + EntryFixedBytes + nameLength > size)
            throw InvalidDataError(fmt::format("Entry {} of the legacy archive's directory lies past its end.", index));
        std::string name(static_cast<std::size_t>(nameLength), '\0');
        FillExactly(archive, std::span<uint8_t>(reinterpret_cast<uint8_t*>(name.data()), name.size()));
        // Assembles a little-endian value: bytes 1, 2, 0, 0 give 1 + 512 = 513.
        const auto field = [&](int64_t offset) {
            return static_cast<uint32_t>(fixed[offset]) | static_cast<uint32_t>(fixed[offset + 1]) << 8 |
                   static_cast<uint32_t>(fixed[offset + 2]) << 16 | static_cast<uint32_t>(fixed[offset + 3]) << 24;
        };
        const File file{field(LengthOffset), field(LengthOffset + 4)};
        // Widened before adding: in 32 bits, position 4294967295 plus length 2 would wrap to 1 and
        // pass.
        if (static_cast<int64_t>(file.Position) + file.Length > size)
            throw InvalidDataError(
                fmt::format("The data of '{}' (entry {}) lies past the end of the legacy archive.", name, index));
        // A repeated name is dropped only after its own entry has passed the bounds checks.
        if (!directory.files_.Contains(name)) directory.files_.Add(std::move(name), file);
        at += EntryFixedBytes + nameLength;
    }
    return directory;
}

const LegacyArchiveDirectory::File& LegacyArchiveDirectory::Require(std::string_view name) const {
    const File* file = Find(name);
    if (file == nullptr) throw KeyNotFoundError(fmt::format("The legacy archive holds no file '{}'.", name));
    return *file;
}

} // namespace Veltor::Common

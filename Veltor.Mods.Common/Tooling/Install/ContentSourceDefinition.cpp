#include "Veltor.Mods.Common/Tooling/Install/ContentSourceDefinition.h"

#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Game/Support/Streams/BoundedStreamView.h"
#include "Veltor.Game/Support/Crypto/HexDigest.h"
#include "Veltor.Game/Support/Streams/FileStream.h"

#include <filesystem>
#include <memory>

namespace Veltor::Common {

namespace {

std::optional<int32_t> IdentificationNumber(const TextEntry& file, std::string_view key) {
    const TextEntry* entry = file.Node().EntryWithKey(key);
    if (entry == nullptr) return std::nullopt;
    return TypedObjectLoader::ParseFieldValueAs<int32_t>(key, entry->Node().Value().View());
}

// The digest of the file, or of its identified part. The part is read
// through a window on the file, so a content-given length never becomes an
// allocation.
std::string IdentificationDigest(const std::filesystem::path& path, const TextEntry& file) {
    auto stream = std::make_unique<FileStream>(path, FileOpenMode::Read);
    const std::optional<int32_t> offset = IdentificationNumber(file, ContentSourceDefinition::OffsetKey);
    const std::optional<int32_t> length = IdentificationNumber(file, ContentSourceDefinition::LengthKey);
    if (!offset && !length) return HashHexOfStream(*stream);
    const int64_t start = offset.value_or(0);
    const int64_t count = length ? *length : stream->Length() - start;
    // Raises for a negative start or count and for a part past the end;
    // the view owns (and closes) the file from here on.
    BoundedStreamView part(std::move(stream), start, count);
    return HashHexOfStream(part);
}

} // namespace

bool ContentSourceDefinition::IsPresentAt(std::string_view root, const ContentSourceDefinition& source) {
    if (!source.IdentificationFiles) return true;
    try {
        for (const TextEntry& file : source.IdentificationFiles->Children()) {
            if (!file.Key()) continue;
            const std::filesystem::path path =
                (std::filesystem::path(root) / std::filesystem::path(file.Key().View())).lexically_normal();
            std::error_code error;
            if (!std::filesystem::is_regular_file(path, error)) return false;
            if (!(file.Node().Value() == IdentificationDigest(path, file))) return false;
        }
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace Veltor::Common

/*
 * Reads a music entry and later checks its file. The constructor only parses the node and composes
 * the file name; Load then opens that name, so existence and length keep their defaults until it
 * runs. Optional keys that are absent leave the member defaults in place.
 */
#include "Veltor.Game/Graphics/Sound/MusicTrack.h"

#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Game/Graphics/Sound/SoundFormat.h"
#include "Veltor.Game/Graphics/Sound/SoundFormatSearch.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Text/CheckedMath.h"
#include "Veltor.Game/Support/Files/ReadOnlyFileSystem.h"
#include "Veltor.Game/Support/Streams/Stream.h"

#include <fmt/format.h>

namespace Veltor {

MusicTrack::MusicTrack(std::string_view key, const TextNode& node) : title_(node.Value().View()) {
    OrderedMap<std::string, TextNode> entries = node.ToDictionary();
    if (const TextNode* flag = entries.Find(std::string(FlagKey)))
        flag_ = TypedObjectLoader::ParseFieldValueAs<bool>(FlagKey, flag->Value().View());
    if (const TextNode* volume = entries.Find(std::string(VolumeKey)))
        volume_ = TypedObjectLoader::ParseFieldValueAs<float>(VolumeKey, volume->Value().View());
    const TextNode* extension = entries.Find(std::string(ExtensionKey));
    const TextNode* file = entries.Find(std::string(FileKey));
    std::string base(file != nullptr ? file->Value().View() : key);
    std::string_view ext = extension != nullptr ? extension->Value().View() : DefaultExtension;
    // The separator is added here, so an Extension value of ".ogg" would give two dots.
    fileName_ = fmt::format("{}{}{}", base, Separator, ext);
}

void MusicTrack::Load(const ReadOnlyFileSystem& files, std::span<const std::unique_ptr<Object>> loaders) {
    std::unique_ptr<Stream> stream;
    // A file that cannot be opened is no error: the track keeps its state and Load returns.
    if (!files.TryOpen(fileName_, stream) || stream == nullptr) return;
    // Set before the file is read, so it stays true when the reading below throws.
    exists_ = true;
    try {
        stream = MakeSoundStreamSeekable(std::move(stream));
        // A length beyond the int32 range is clamped instead of overflowing.
        if (std::unique_ptr<SoundFormat> format = FindSoundFormat(loaders, *stream))
            length_ = SaturatingCast<int32_t>(format->LengthInSeconds());
    } catch (const Error& e) {
        throw ContentError(fmt::format("The music file '{}' cannot be read: {}", fileName_, e.what()));
    }
}

} // namespace Veltor

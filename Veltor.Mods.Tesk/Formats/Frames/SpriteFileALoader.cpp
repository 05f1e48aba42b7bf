/*
 * Probes the stream, reads the whole sprite file and moves its frames into shared pointers for the
 * caller.
 */
#include "Veltor.Mods.Tesk/Formats/Frames/SpriteFileALoader.h"

#include "Veltor.Mods.Tesk/Formats/Frames/LegacySpriteFile.h"

namespace Veltor::Tesk {

bool SpriteFileALoader::TryParseFrames(Stream& stream, std::string_view, Frames& frames) {
    if (!LegacySpriteFile::IsSpriteFile(stream)) return false;
    LegacySpriteFile file = LegacySpriteFile::Read(stream);
    Frames read;
    read.reserve(file.Frames.size());
    for (SpriteFileAFrame& frame : file.Frames) read.push_back(std::make_shared<SpriteFileAFrame>(std::move(frame)));
    // Assigned last, so a broken frame that throws leaves the caller's list as it was.
    frames = std::move(read);
    return true;
}

const TypeInfo& SpriteFileALoader::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<SpriteFileALoader>("SpriteFileALoader").Interface<FrameLoader>().Creatable();
    return info;
}

} // namespace Veltor::Tesk

#pragma once

// The file kinds the content browser tells apart, an optional section of
// the manifest: one list of extensions per kind.
//
//     MediaBrowserSection:
//         SpriteExtensions: .png, .shp
//         ModelExtensions: .vxl
//         SoundExtensions: .ogg, .wav
//         VideoExtensions: .vqa

#include "Veltor.Game/Content/Manifest/ContentSection.h"

#include <string>
#include <vector>

namespace Veltor::Common {

class MediaBrowserSection final : public ContentSection {
public:
    std::vector<std::string> SpriteExtensions;
    std::vector<std::string> ModelExtensions;
    std::vector<std::string> SoundExtensions;
    std::vector<std::string> VideoExtensions;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common

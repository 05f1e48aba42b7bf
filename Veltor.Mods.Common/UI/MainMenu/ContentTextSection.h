#pragma once

// The two long texts of the content's text window, an optional section of
// its manifest:
//
//     ContentTextSection:
//         FirstTabCaption: Credits
//         FirstFile: common|credits.txt
//         SecondFile: licences.txt
//
// The first file is a content file; the second is a path relative to the
// engine's or the support directory. Either may be left out.

#include "Veltor.Game/Content/Manifest/ContentSection.h"

#include <string>

namespace Veltor::Common {

class ContentTextSection final : public ContentSection {
public:
    std::string FirstTabCaption;
    std::string FirstFile;
    std::string SecondFile;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common

#pragma once

// The extensions of the game host that a content's hosted games run, an
// optional section of the content's manifest (class names of its code):
//
//     ServerExtensionsSection:
//         Extensions: LobbyRequestHandlers, LobbyOptionNotifier
//
// Without the section a hosted game runs none.

#include "Veltor.Game/Content/Manifest/ContentSection.h"

#include <string>
#include <vector>

namespace Veltor {

class ContentManifest;

class ServerExtensionsSection final : public ContentSection {
public:
    std::vector<std::string> Extensions;

    // The manifest's extension names; none without the section.
    static std::vector<std::string> NamesOf(const ContentManifest& manifest);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor

#pragma once

// Another installed content that the main menu's content button switches
// to, named by the first custom section of the manifest:
//
//     ContentShortcutSection:
//         Module: campaign
//
// The main menu takes it only when it is the manifest's first custom
// section; otherwise the content button stays disabled.

#include "Veltor.Game/Content/Manifest/ContentSection.h"

#include <memory>
#include <string>

namespace Veltor {
class ContentManifest;
}

namespace Veltor::Common {

class ContentShortcutSection final : public ContentSection {
public:
    // The id of the content to set up.
    std::string Module;

    // The manifest's first custom section when it is of this class, else
    // null (also without a manifest).
    static std::shared_ptr<const ContentShortcutSection> FirstOf(const ContentManifest* manifest);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common

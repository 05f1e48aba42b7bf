#pragma once

// Where the profile displays fetch the profiles of other participants, an
// optional section of the content's manifest:
//
//     ProfileSourceSection:
//         BaseAddress: https://profiles.example.org/profile/
//
// A participant's identity text is appended to the base address as one
// path segment. Without the section the profiles come from this machine.

#include "Veltor.Game/Content/Manifest/ContentSection.h"

#include <string>
#include <string_view>

namespace Veltor {
class ContentManifest;
}

namespace Veltor::Common {

class ProfileSourceSection final : public ContentSection {
public:
    static constexpr std::string_view DefaultBaseAddress = "http://127.0.0.1:8340/profile/";

    std::string BaseAddress{DefaultBaseAddress};

    // The manifest's base address, or the default without the section or
    // without a manifest.
    static std::string BaseAddressOf(const ContentManifest* manifest);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common

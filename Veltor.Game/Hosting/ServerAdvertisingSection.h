#pragma once

// Where the game host advertises its games, an optional section of the
// content's manifest:
//
//     ServerAdvertisingSection:
//         AdvertiseAddress: https://games.example.org/advertise
//
// Without the section the host advertises to this machine only.

#include "Veltor.Game/Content/Manifest/ContentSection.h"

#include <string>

namespace Veltor {

class ContentManifest;

class ServerAdvertisingSection final : public ContentSection {
public:
    static constexpr const char* DefaultAddress = "http://127.0.0.1:8340/advertise";

    std::string AdvertiseAddress = DefaultAddress;

    // The manifest's address, or the default without the section.
    static std::string AddressOf(const ContentManifest& manifest);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor

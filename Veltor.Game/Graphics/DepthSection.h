#pragma once

// The content's depth margin, an optional section of its manifest:
//
//     DepthSection:
//         Value: 8
//         Factor: 3
//         Enabled: true
//
// While enabled, the world pass keeps Value x Factor pixels of depth
// margin (the batch renderer's SetDepthMargin); without the section, or
// disabled, it keeps none.

#include "Veltor.Game/Content/Manifest/ContentSection.h"

#include <cstdint>

namespace Veltor {

class ContentManifest;
class QuadBatchRenderer;
struct DepthMarginSettings;

class DepthSection final : public ContentSection {
public:
    int32_t Value = 0;
    uint8_t Factor = 0;
    bool Enabled = false;

    DepthMarginSettings Settings() const;

    // The manifest's loaded section, or null.
    static const DepthSection* Of(const ContentManifest& manifest);
    // The content set-up's step: the renderer takes the manifest's section
    // (none when it has no such section).
    static void ApplyTo(QuadBatchRenderer& renderer, const ContentManifest& manifest);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor

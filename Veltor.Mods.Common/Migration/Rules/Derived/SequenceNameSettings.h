#pragma once

// The manifest section that tells the sequence name migration
// (ExplicitVariantNamesRule) how older sequences built their file names:
//
//     SequenceNameSettings:
//         Suffix: .shp
//         TilesetExtensions:
//             temperate: .tem
//         TilesetCodes:
//             temperate: t
//
// or `SequenceNameSettings: NoSuffix` for names without a suffix. Only the
// migration reads it, from the manifest's raw section; the section object
// keeps a copy of that node so that the manifest accepts the section in any
// shape an older mod wrote it, and the loaded content never uses it.

#include "Veltor.Game/Content/Manifest/ContentSection.h"
#include "Veltor.Game/DataTree/TextNode.h"

#include <memory>

namespace Veltor::Common {

class SequenceNameSettings final : public ContentSection {
public:
    SequenceNameSettings() = default;
    explicit SequenceNameSettings(TextNode node) : node_(std::move(node)) {}
    static std::unique_ptr<SequenceNameSettings> FromNode(const TextNode& node);

    const TextNode& Node() const noexcept { return node_; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    TextNode node_;
};

} // namespace Veltor::Common

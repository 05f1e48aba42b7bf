#pragma once

// Put on the world descriptor, one per kind of cell mark (scorches,
// craters): every map cell may carry one decoration, a frame of one of the
// sequences of Image, which each hit on the cell advances by a frame up to
// the sequence's last. A hit may also play a short effect near the cell.
// Warheads find the layer by its Type. InitialDecorations are placed when
// the world has loaded; each entry reads "<cell>: <sequence>, <frame>".

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Primitives/WorldLength.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {
class TextNode;
}

namespace Veltor::Common {

// A decoration of the rules: a sequence of the layer's image and a frame
// of it (0-based).
struct InitialDecoration {
    std::string Sequence;
    int32_t Frame = 0;
    friend bool operator==(const InitialDecoration&, const InitialDecoration&) = default;
};

class CellDecorationLayerConfig : public ComponentConfig {
public:
    static constexpr std::string_view InitialDecorationsKey = "InitialDecorations";
    static constexpr std::string_view TypeKey = "Type";
    static constexpr const char* DefaultType = "Scorch";

    // The rule key Type (Type() is the class description).
    std::string DecorationType = DefaultType;
    std::string Image = "scorches";
    std::optional<std::string> EffectImage;
    std::vector<std::string> EffectSequences;
    std::string EffectPalette = "effect";
    std::string Palette = "terrain";
    OrderedMap<PackedCell, InitialDecoration> InitialDecorations;
    // Percent: an effect plays when a draw of 0..99 is at most this.
    int32_t EffectChance = 0;
    // The largest shift of an effect from the cell centre in X and in Y.
    WorldLength EffectOffset;

    // The entries of the node's InitialDecorations child in order (empty
    // without one). ContentError naming the layer's type and the entry's
    // cell, with the cause: a cell that does not parse, a value of fewer
    // than two comma-separated parts, or a frame that is no integer.
    static OrderedMap<PackedCell, InitialDecoration> LoadInitialDecorations(const TextNode& node);

    // The layer of the world, its sequences from the world entity's sprite
    // sequences. ContentError for a negative EffectOffset.
    std::unique_ptr<Object> Create(EntityInitContext& context) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common

#pragma once

// A row of pips over an entity that keeps a slot list (a docking
// spawner's children): one pip per slot, the occupied ones first
// (FullSequence), then those whose entity is out (OutSequence), then the
// empty ones and those whose entity died (EmptySequence).
//
//     SlotPips:
//         OutSequence: pip-out
//         Position: BottomLeft

#include "Veltor.Game/Primitives/Int2Pair.h"
#include "Veltor.Mods.Common/Drawing/DecorationMarkers/MarkerDefaults.h"
#include "Veltor.Mods.Common/Drawing/Decorations/DecorationComponentConfig.h"

#include <memory>
#include <string>
#include <string_view>

namespace Veltor::Yarv2 {

class SlotPipsConfig final : public Common::DecorationComponentConfig {
public:
    static constexpr std::string_view DefaultOutSequence = "pip-out";

    std::string Image{Common::MarkerDefaults::PipImage};
    std::string FullSequence{Common::MarkerDefaults::FullPipSequence};
    std::string OutSequence{DefaultOutSequence};
    std::string EmptySequence{Common::MarkerDefaults::EmptyPipSequence};
    std::string Palette{Common::MarkerDefaults::Palette};
    Int2Pair PipStride;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Yarv2

#pragma once

// A row of PipCount pips showing how full the owner's resource storage is
// (see StoragePips); PipStride steps from pip to pip, (0, 0) the pip's
// width.
//
//     StoragePips:
//         PipCount: 10
//         Position: BottomLeft

#include "Veltor.Game/Primitives/Int2Pair.h"
#include "Veltor.Mods.Common/Drawing/DecorationMarkers/MarkerDefaults.h"
#include "Veltor.Mods.Common/Drawing/Decorations/DecorationComponentConfig.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Veltor::Common {

class StoragePipsConfig final : public DecorationComponentConfig {
public:
    std::string Image{MarkerDefaults::PipImage};
    std::string EmptySequence{MarkerDefaults::EmptyPipSequence};
    std::string FullSequence{MarkerDefaults::FullPipSequence};
    std::string Palette{MarkerDefaults::Palette};
    int32_t PipCount = 0;
    Int2Pair PipStride;

    void RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) override;
    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common

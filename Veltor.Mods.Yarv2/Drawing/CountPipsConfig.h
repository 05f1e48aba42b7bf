#pragma once

// The fields shared by the pip rows that count held entities against a
// capacity (ChildPips, ControlPips): PipCount pips, or the capacity of the
// counted component when it is below 1, the first ones full; PipStride
// steps from pip to pip, one sprite width to the right when it is (0, 0).

#include "Veltor.Game/Primitives/Int2Pair.h"
#include "Veltor.Mods.Common/Drawing/DecorationMarkers/MarkerDefaults.h"
#include "Veltor.Mods.Common/Drawing/Decorations/DecorationComponentConfig.h"

#include <cstdint>
#include <string>

namespace Veltor::Yarv2 {

class CountPipsConfig : public Common::DecorationComponentConfig {
public:
    std::string Image{Common::MarkerDefaults::PipImage};
    std::string EmptySequence{Common::MarkerDefaults::EmptyPipSequence};
    std::string FullSequence{Common::MarkerDefaults::FullPipSequence};
    std::string Palette{Common::MarkerDefaults::Palette};
    int32_t PipCount = 0;
    Int2Pair PipStride;

    // ContentError for a PipCount past the pip rows' limit.
    void RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    CountPipsConfig() = default;
};

} // namespace Veltor::Yarv2

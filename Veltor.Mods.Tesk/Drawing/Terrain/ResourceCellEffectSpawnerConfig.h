#pragma once

// The world entity's configuration of the sparkles over resource fields:
// every Interval ticks a CellPercentage share of the on-screen cells that
// show one of ResourceTypes plays a one-shot effect.

#include "Veltor.Game/Entities/ComponentConfig.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Tesk {

class ResourceCellEffectSpawnerConfig final : public ComponentConfig {
public:
    static constexpr std::string_view DefaultSequence = "sparkle";

    std::set<std::string> ResourceTypes;
    // {min, max}: the range of the share of candidates, in percent.
    std::vector<int32_t> CellPercentage{1, 10};
    // {min, max}: the range of ticks between bursts.
    std::vector<int32_t> Interval{200, 500};
    std::string Image;
    std::vector<std::string> Sequences{std::string(DefaultSequence)};
    std::string Palette;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Tesk

#pragma once

// See SectionEntranceConfig. When its entity enters the world the entrance
// looks for the first section of the world's definition whose entry cells
// hold its own entry cell; at the end of that frame it links to the first
// other entrance of the world whose entry cell lies among that section's
// entry cells, keeping the partner's exit cell. An entrance that arrives
// before its partner stays unlinked unless LinkedCell is set for it.

#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Mods.Common/Movement/Layers/SectionEntranceConfig.h"

#include <cstdint>
#include <optional>

namespace Veltor::Common {

class SectionEntrance final : public Object, public AddedToWorldListener {
public:
    SectionEntrance(const SectionEntranceConfig& config, PackedCell cell);

    const SectionEntranceConfig& Config() const noexcept { return *config_; }
    // The entity's cell at creation plus ExitOffset.
    PackedCell ExitCell() const noexcept { return exitCell_; }
    const std::optional<PackedCell>& LinkedCell() const noexcept { return linkedCell_; }
    void SetLinkedCell(std::optional<PackedCell> cell) noexcept { linkedCell_ = cell; }
    int32_t LinkValue() const noexcept { return config_->LinkValue; }

    void AddedToWorld(SimEntity& entity) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const SectionEntranceConfig* config_;
    PackedCell exitCell_;
    std::optional<PackedCell> linkedCell_;
};

} // namespace Veltor::Common

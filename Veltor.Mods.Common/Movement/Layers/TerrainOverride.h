#pragma once

// See TerrainOverrideConfig. The override goes back into the cell it was
// written to, not the one the entity stands in when it leaves: an entity
// that moved meanwhile must not leave one cell overridden for good and
// overwrite another. A type the map's tile set does not list is logged and
// the cell left alone.

#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/Movement/Layers/TerrainOverrideConfig.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace Veltor::Common {

class TerrainOverride final : public Object, public AddedToWorldListener, public RemovedFromWorldListener {
public:
    static constexpr std::string_view LogChannel = "debug";

    explicit TerrainOverride(const TerrainOverrideConfig* config);

    const TerrainOverrideConfig& Config() const noexcept { return *config_; }
    uint8_t SavedType() const noexcept { return savedType_; }
    // The cell written to while the override stands.
    std::optional<PackedCell> OverriddenCell() const noexcept { return cell_; }

    void AddedToWorld(SimEntity& entity) override;
    void RemovedFromWorld(SimEntity& entity) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const TerrainOverrideConfig* config_;
    uint8_t savedType_ = 255;
    std::optional<PackedCell> cell_;
};

} // namespace Veltor::Common

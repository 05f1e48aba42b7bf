#pragma once

// Presence capture over a fixed set of cells around the entity's cell,
// computed when the entity enters the world (see PresenceCaptureBase).

#include "Veltor.Game/Primitives/CellOffset.h"
#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Mods.Common/Capture/CellPresenceCaptureConfig.h"
#include "Veltor.Mods.Common/Capture/PresenceCaptureBase.h"

#include <vector>

namespace Veltor::Common {

class CellPresenceCapture final : public PresenceCaptureBase {
public:
    CellPresenceCapture(SimEntity& entity, const CellPresenceCaptureConfig& config);

    const std::vector<CellOffset>& Offsets() const noexcept { return offsets_; }
    const std::vector<PackedCell>& Cells() const noexcept { return cells_; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    RenderablePtr AreaRenderable(const SimEntity& entity) const override;
    void UpdateArea(SimEntity&) override {}
    void RemoveArea(SimEntity& entity, int32_t id) override;
    int32_t AddArea(SimEntity& entity) override;

private:
    std::vector<CellOffset> offsets_;
    std::vector<PackedCell> cells_;
};

} // namespace Veltor::Common

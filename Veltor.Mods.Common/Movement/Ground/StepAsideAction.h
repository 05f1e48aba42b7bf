#pragma once

// Sends an idle ground entity to the nearest free cell next to a reference
// entity's cell (a unit that comes out of a building steps aside from its
// door). The move is appended at the end of the entity's action chain.
// The reference may be null or gone by the time the action runs: then the
// action ends without a move.

#include "Veltor.Game/Simulation/Entities/EntityAction.h"

#include <cstdint>
#include <memory>

namespace Veltor::Common {

class StepAsideAction final : public EntityAction {
public:
    // How far from the reference cell a free cell is looked for, in cells.
    static constexpr int32_t SearchRange = 3;

    // Interruptible, queued, with no child and nothing behind it.
    explicit StepAsideAction(std::shared_ptr<SimEntity> reference) noexcept : reference_(std::move(reference)) {}

    const std::shared_ptr<SimEntity>& Reference() const noexcept { return reference_; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    bool Tick(SimEntity& entity) override;

private:
    std::shared_ptr<SimEntity> reference_;
};

} // namespace Veltor::Common

#pragma once

// The bars' view of a world entity: its place in the world, its Health
// component (none without one) and, as value bars, every ProgressDisplay
// it carries, in component order. The flag of a progress display says
// whether its bar shows while empty. Everything is read when asked, so
// one subject serves every frame's bar items.

#include "Veltor.Mods.Common/DrawItems/BarsSubject.h"

namespace Veltor {
class SimEntity;
} // namespace Veltor

namespace Veltor::Common {

class EntityBarsSubject final : public BarsSubject {
public:
    // The entity must outlive the subject and every item drawn from it.
    explicit EntityBarsSubject(const SimEntity& entity) noexcept : entity_(&entity) {}

    const SimEntity& Entity() const noexcept { return *entity_; }

    bool InWorld() const override;
    bool IsDead() const override;
    Int3Position CenterPosition() const override;
    std::optional<HealthReading> Health() const override;
    std::vector<ValueBar> ValueBars() const override;

private:
    const SimEntity* entity_;
};

} // namespace Veltor::Common

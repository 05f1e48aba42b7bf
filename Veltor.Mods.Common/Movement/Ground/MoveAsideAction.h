#pragma once

// Makes an entity leave the spot where it stands so that the subject can
// pass: a ground entity walks to a free neighbouring cell away from the
// subject's cell (and stays when there is none); a flyer flies a short
// random distance.

#include "Veltor.Game/Simulation/Entities/EntityAction.h"

#include <memory>

namespace Veltor::Common {

class AirMover;

class MoveAsideAction final : public EntityAction {
public:
    explicit MoveAsideAction(std::shared_ptr<SimEntity> subject) noexcept : subject_(std::move(subject)) {}

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

    const std::shared_ptr<SimEntity>& Subject() const noexcept { return subject_; }

protected:
    void OnFirstRun(SimEntity& entity) override;
    bool Tick(SimEntity& entity) override;

private:
    void FlyAside(SimEntity& entity, AirMover& mover);

    std::shared_ptr<SimEntity> subject_;
};

} // namespace Veltor::Common

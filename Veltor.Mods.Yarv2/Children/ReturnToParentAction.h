#pragma once

// A docking child's way home: the approach to its parent, and on arrival
// (at the end of that frame) the docking: the spawner takes the child
// back, it leaves the world and every ammunition pool of it is filled.
// Without a spawner nothing docks.

#include "Veltor.Mods.Common/Movement/Actions/ApproachTargetAction.h"

#include <memory>

namespace Veltor::Yarv2 {

class DockingChildSpawner;

class ReturnToParentAction : public Common::ApproachTargetAction {
public:
    // The spawner is a component of the parent and is only reached while
    // the parent lives; it may be null.
    ReturnToParentAction(SimEntity& child, SimEntity& parent, DockingChildSpawner* spawner);

    std::shared_ptr<SimEntity> Parent() const { return parent_.lock(); }
    DockingChildSpawner* Spawner() const noexcept { return spawner_; }

    // The arrival: nothing for a dead parent, else the docking at the end of
    // the frame.
    void OnArrived(SimEntity& child);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    bool OnReached(SimEntity& entity, SimEntity& target) override;

private:
    std::weak_ptr<SimEntity> parent_;
    DockingChildSpawner* spawner_;
};

} // namespace Veltor::Yarv2

#pragma once

// The link of a docking spawner's child: a ChildLink that can send the
// child back to its parent, which it does whenever the child is stopped or
// falls idle out in the world.

#include "Veltor.Mods.Yarv2/Children/ChildLink.h"

namespace Veltor::Yarv2 {

class DockingChildSpawner;
class ReturningChildLinkConfig;

class ReturningChildLink : public ChildLink, public BecameIdleListener {
public:
    explicit ReturningChildLink(const ReturningChildLinkConfig* config);

    const ReturningChildLinkConfig& ReturningConfig() const noexcept { return *config_; }
    // The spawner when it is exactly a DockingChildSpawner, else null.
    DockingChildSpawner* DockingSpawner() const noexcept { return dockingSpawner_; }

    void LinkToParent(SimEntity& child, SimEntity& parent, ChildLossListener* spawner) override;
    void Stop(SimEntity& child) override;
    // Hands the child a return to its living parent, unless it is on its
    // way back already or cannot move.
    void ReturnToParent(SimEntity& child);

    void BecameIdle(SimEntity& entity) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const ReturningChildLinkConfig* config_;
    DockingChildSpawner* dockingSpawner_ = nullptr;
};

} // namespace Veltor::Yarv2

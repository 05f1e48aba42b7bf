#pragma once

// The link of a child of the offset spawners. As ChildLink, except that the
// child is told of its parent's death by a state flag, and that a child
// whose own owner changes dies only once its parent is dead: while the
// parent lives the child keeps its new owner.

#include "Veltor.Mods.Yarv2/Children/ChildLink.h"

namespace Veltor::Yarv2 {

class OffsetChildLinkConfig;

class OffsetChildLink : public ChildLink {
public:
    explicit OffsetChildLink(const OffsetChildLinkConfig* config);

    void OnParentKilled(SimEntity& child, SimEntity* killer, int32_t fate) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    bool DiesOnCapture(const SimEntity* parent, ParticipantObject* newOwner) const override;

private:
    const OffsetChildLinkConfig* config_;
};

} // namespace Veltor::Yarv2

#pragma once

// A child type handed on to an entity made from a gatherer (see InitRelay),
// with whether that child has been made for it yet (false when relayed).
// It exists only while the new entity is made and is never written out.

#include "Veltor.Game/Entities/EntityInit.h"

#include <string>

namespace Veltor::Yarv2 {

class RelayedInit final : public EntityInit, public UnsavedInit {
public:
    RelayedInit(std::string childType, bool made) : ChildType(std::move(childType)), Made(made) {}

    std::string ChildType;
    bool Made = false;

    // The child type's text.
    TextNode Save() const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Yarv2

#pragma once

// Marks on an entity made while the world is set up: PlacedAtSetupMarker for
// entities that the map places or that start a participant's base, and
// WorldSetupMarker for every entity made before the match runs. Components
// read them to skip what a newly built or delivered entity would do (an
// arrival sound, a build-up animation). They exist only at run time.

#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/Entities/EntityInit.h"

namespace Veltor::Common {

class PlacedAtSetupMarker final : public EntityInit, public SingleInstanceInit, public UnsavedInit {
public:
    TextNode Save() const override { return TextNode(); }
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

class WorldSetupMarker final : public EntityInit, public SingleInstanceInit, public UnsavedInit {
public:
    TextNode Save() const override { return TextNode(); }
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common

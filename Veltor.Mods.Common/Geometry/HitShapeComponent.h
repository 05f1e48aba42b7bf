#pragma once

// Places one hit shape on its entity, for the distance tests of weapons:
//
//     HitShapeComponent:
//         Type: Rectangle
//             TopLeft: -1536,-1536
//             BottomRight: 1536,1536
//         Offset: 0,0,0
//         ArmourTypes: Plating
//
// The shape stands at the entity's centre plus Offset, turned with the
// entity. Without a Type the shape is the default circle. A shape that
// names no armour types takes damage of every armour type. A disabled
// component keeps its shape but reports itself disabled.

#include "Veltor.Game/Primitives/Int3Offset.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponent.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"
#include "Veltor.Mods.Common/Geometry/HitShape.h"
#include "Veltor.Mods.Common/Geometry/HitShapeConfig.h"
#include "Veltor.Mods.Common/Geometry/HitShapeDeclaration.h"
#include "Veltor.Mods.Common/Geometry/HitShapeHolder.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {
class TextNode;
}

namespace Veltor::Common {

class HitShapeComponentConfig final : public ConditionalComponentConfig,
                                      public HitShapeConfig,
                                      public HitShapeDeclaration {
public:
    // Shared between the copies the rules make of the configuration; never
    // null once loaded.
    std::shared_ptr<const HitShape> Shape;
    Int3Offset Offset;
    std::vector<std::string> ArmourTypes;

    HitShapeComponentConfig();

    const HitShape* DeclaredShape() const override { return Shape.get(); }
    std::unique_ptr<Object> Create(EntityInitContext& context) const override;

    // The shape of the node's Type entry (see LoadHitShapeField), over the
    // four shapes of the rules library.
    static std::shared_ptr<const HitShape> LoadShape(const TextNode& node);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

class HitShapeComponent final : public ConditionalComponent, public HitShapeHolder {
public:
    explicit HitShapeComponent(const HitShapeComponentConfig& config)
        : ConditionalComponent(&config), config_(&config) {}

    const HitShapeComponentConfig& Config() const noexcept { return *config_; }

    int32_t DistanceFromEdge(const SimEntity& entity, Int3Position position) const override;
    bool IsHitShapeDisabled() const override { return IsDisabled(); }
    bool CoversArmourType(std::string_view armourType) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const HitShapeComponentConfig* config_;
};

} // namespace Veltor::Common

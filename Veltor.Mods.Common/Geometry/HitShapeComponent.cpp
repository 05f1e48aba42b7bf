/*
 * Gives an entity its hit shape: the configuration holds the shape, an offset and a list of armour
 * types, and the component answers from them. The shape is either the default circle made in the
 * constructor or one loaded through LoadShape from a private registry of shape classes. Distance
 * queries place that shape at the entity's centre plus the offset.
 */
#include "Veltor.Mods.Common/Geometry/HitShapeComponent.h"

#include "Veltor.Game/DataTree/FieldOptions.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"
#include "Veltor.Mods.Common/Geometry/HitShapeCapsule.h"
#include "Veltor.Mods.Common/Geometry/HitShapeCircle.h"
#include "Veltor.Mods.Common/Geometry/HitShapeField.h"
#include "Veltor.Mods.Common/Geometry/HitShapePolygon.h"
#include "Veltor.Mods.Common/Geometry/HitShapeRectangle.h"

#include <algorithm>

namespace Veltor::Common {

namespace {

// Filled once, on the first call. A new shape class must be added here before the rules can name
// it.
const TypeRegistry& ShapeTypes() {
    static TypeRegistry types;
    static const bool filled = [] {
        types.Add<HitShapeCircle>();
        types.Add<HitShapeCapsule>();
        types.Add<HitShapePolygon>();
        types.Add<HitShapeRectangle>();
        return true;
    }();
    (void)filled;
    return types;
}

} // namespace

HitShapeComponentConfig::HitShapeComponentConfig() {
    auto circle = std::make_shared<HitShapeCircle>();
    circle->Radius = WorldLength(DefaultHitShapeRadius);
    // This circle does not pass through LoadHitShape, so it has to be initialised by hand;
    // otherwise its first distance query would raise InvalidOperationError.
    circle->Initialize();
    Shape = std::move(circle);
}

std::shared_ptr<const HitShape> HitShapeComponentConfig::LoadShape(const TextNode& node) {
    return LoadHitShapeField(ShapeTypes(), node);
}

std::unique_ptr<Object> HitShapeComponentConfig::Create(EntityInitContext&) const {
    return std::make_unique<HitShapeComponent>(*this);
}

const TypeInfo& HitShapeComponentConfig::StaticType() {
    using C = HitShapeComponentConfig;
    // The loader name given with the Shape field must match the name LoadShape is registered
    // under, since the two are tied by that string.
    static const TypeInfo& info =
        TypeInfo::Describe<C>("HitShapeComponentConfig")
            .Base<ConditionalComponentConfig>()
            .Interface<HitShapeConfig>()
            .Interface<HitShapeDeclaration>()
            .Field("Shape", &C::Shape, FieldOptions::CustomLoaderOfKeys("LoadShape", {std::string(HitShapeTypeKey)}))
            .Loader("LoadShape", &C::LoadShape)
            .Field("Offset", &C::Offset)
            .Field("ArmourTypes", &C::ArmourTypes)
            .Creatable();
    return info;
}

int32_t HitShapeComponent::DistanceFromEdge(const SimEntity& entity, Int3Position position) const {
    // The offset is added unrotated, along the world axes; the orientation affects only the
    // shape's own outline. An offset of 100 along X stays along world X whichever way the entity
    // faces.
    return config_->Shape->DistanceFromEdge(position, entity.CenterPosition() + config_->Offset, entity.Orientation());
}

bool HitShapeComponent::CoversArmourType(std::string_view armourType) const {
    const std::vector<std::string>& types = config_->ArmourTypes;
    // An empty list covers every armour type. Otherwise the name must match an entry exactly,
    // including case.
    return types.empty() || std::find(types.begin(), types.end(), armourType) != types.end();
}

const TypeInfo& HitShapeComponent::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<HitShapeComponent>("HitShapeComponent")
                                      .Base<ConditionalComponent>()
                                      .Interface<HitShapeHolder>();
    return info;
}

} // namespace Veltor::Common

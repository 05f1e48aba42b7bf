/*
 * Answers what a preview needs to know about an entity that has not been created: orientation,
 * facing, palette, frame and damage state. The answers combine the creation values with the kind's
 * configurations, the map and fixed defaults. Orientation and facing come back as shared
 * functions, to be called when the value is needed, and a facing supplied through
 * FacingFunctionInit takes precedence over the fixed one.
 */
#include "Veltor.Mods.Common/Drawing/Previews/EntityPreviewValues.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/MapRules.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Primitives/Int3Offset.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/ReadOnlyLookup.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Text/AsciiCase.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Data/FacingInit.h"
#include "Veltor.Mods.Common/Data/FrameInit.h"
#include "Veltor.Mods.Common/Data/LocationInit.h"
#include "Veltor.Mods.Common/Drawing/Previews/PreviewOrientations.h"
#include "Veltor.Mods.Common/Geometry/BodyFacingConfig.h"
#include "Veltor.Mods.Common/Geometry/FacingFunctionInit.h"
#include "Veltor.Mods.Common/Geometry/SurfaceTiltInit.h"
#include "Veltor.Mods.Common/Health/HealthInit.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundMoverConfig.h"

namespace Veltor::Common {

namespace {

// The key is lower-cased, so a type name of "Tank" is looked up as "tank". A missing map, rule set
// or descriptor table is reported before the lookup would dereference it.
const EntityDescriptor& DescriptorOf(const EntityInitValues& values, WorldRenderer& renderer) {
    const GridMap* map = renderer.World().Map();
    if (map == nullptr || map->Rules() == nullptr || map->Rules()->EntityDescriptors() == nullptr)
        throw NullReferenceError("The previewed world has no rule set to find the entity kind in.");
    return (*map->Rules()->EntityDescriptors())[AsciiLowerCase(values.TypeName)];
}

} // namespace

EntityPreviewValues::EntityPreviewValues(const EntityDescriptor& descriptor, WorldRenderer& renderer,
                                         const TypeIndexedSet& inits)
    : descriptor_(&descriptor), renderer_(&renderer), values_(AsciiLowerCase(descriptor.Name()), inits) {}

EntityPreviewValues::EntityPreviewValues(EntityInitValues values, WorldRenderer& renderer)
    : descriptor_(&DescriptorOf(values, renderer)), renderer_(&renderer), values_(std::move(values)) {}

SimulationWorld& EntityPreviewValues::World() const { return renderer_->World(); }

std::shared_ptr<PaletteReference> EntityPreviewValues::PaletteByName(std::string_view name) const {
    // A lookup that is set answers alone: a null result from it is returned as it is, without
    // asking the renderer.
    return paletteLookup_ ? paletteLookup_(name) : renderer_->CachedPaletteRef(name);
}

const std::shared_ptr<const EntityPreviewValues::OrientationFunction>& EntityPreviewValues::IdentityOrientation() {
    static const std::shared_ptr<const OrientationFunction> identity =
        std::make_shared<const OrientationFunction>([] { return IntRotation::Zero; });
    return identity;
}

const std::shared_ptr<const EntityPreviewValues::FacingFunction>& EntityPreviewValues::ZeroFacing() {
    static const std::shared_ptr<const FacingFunction> zero =
        std::make_shared<const FacingFunction>([] { return TurnAngle::Zero; });
    return zero;
}

// Callers must check for BodyFacingConfig first, since without a FacingInit its pointer is
// dereferenced unchecked.
TurnAngle EntityPreviewValues::FixedFacing() const {
    if (const FacingInit* facing = values_.GetOrDefault<FacingInit>()) return facing->Value();
    return descriptor_->GetConfigOrDefault<BodyFacingConfig>()->StartFacing();
}

std::shared_ptr<const EntityPreviewValues::OrientationFunction> EntityPreviewValues::MakeOrientationFunction() const {
    if (descriptor_->GetConfigOrDefault<BodyFacingConfig>() == nullptr) return IdentityOrientation();
    const GroundMoverConfig* mover = descriptor_->GetConfigOrDefault<GroundMoverConfig>();
    const LocationInit* location = values_.GetOrDefault<LocationInit>();
    const FacingFunctionInit* dynamic = values_.GetOrDefault<FacingFunctionInit>();
    // Tilt applies only to ground movers with a known location and a margin of 0 or more; a
    // negative margin falls through to the untilted orientations below.
    if (mover != nullptr && location != nullptr && mover->TerrainOrientationMargin >= 0) {
        const SurfaceTiltInit* given = values_.GetOrDefault<SurfaceTiltInit>();
        IntRotation tilt;
        // A given tilt wins and spares the map access, so a world without a map is an error only
        // when the terrain must be read. Either way the tilt is settled here, once; only a
        // provided facing can still vary between calls.
        if (given != nullptr) {
            tilt = given->Value();
        } else {
            const GridMap* map = World().Map();
            if (map == nullptr) throw NullReferenceError("The previewed world has no map.");
            tilt = map->TerrainOrientation(location->Value());
        }
        if (dynamic != nullptr)
            // The record's own facing serves only the fixed form.
            return ProvidedTiltedOrientation(dynamic->Function(), PreviewTilt::Make(TurnAngle::Zero, tilt));
        return FixedTiltedOrientation(PreviewTilt::Make(FixedFacing(), tilt));
    }
    if (dynamic != nullptr) return ProvidedFacingOrientation(dynamic->Function());
    return FixedFacingOrientation(FixedFacing());
}

std::shared_ptr<const EntityPreviewValues::FacingFunction> EntityPreviewValues::MakeFacingFunction() const {
    // Tested before FacingFunctionInit, so a kind without a body facing gets zero even when a
    // facing function was given.
    if (descriptor_->GetConfigOrDefault<BodyFacingConfig>() == nullptr) return ZeroFacing();
    if (const FacingFunctionInit* dynamic = values_.GetOrDefault<FacingFunctionInit>()) return dynamic->Function();
    return CapturedFacing(FixedFacing());
}

uint32_t EntityPreviewValues::FrameFor(const ComponentConfig& config) const {
    return values_.GetValueOr<FrameInit>(&config, 0u);
}

// The thresholds are tested in ascending order and the first match wins: 60 percent fails the
// tests for 1, 25 and 50, passes the one for 75 and gives 4. Without a HealthInit the entity
// counts as undamaged.
int32_t EntityPreviewValues::DamageStateFromHealth() const {
    const HealthInit* health = values_.GetOrDefault<HealthInit>();
    if (health == nullptr) return 1;
    const int32_t p = health->Percent();
    if (p < 1) return 32;
    if (p < 25) return 16;
    if (p < 50) return 8;
    if (p < 75) return 4;
    if (p < 100) return 2;
    return 1;
}

} // namespace Veltor::Common

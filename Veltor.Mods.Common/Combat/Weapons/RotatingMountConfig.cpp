/*
 * Turns one mount's rest facing and pivot into an editor slider, facing functions and preview
 * functions, and checks how many turret attacks are linked to the mount. The facing value stored
 * for this mount ties these together: the slider writes it, the local facing provider looks for it
 * first, and the preview orientation combines that local facing with the body's rotation.
 * RestFacing is the fallback where no facing was given. The facing and preview functions are built
 * once and asked later, possibly many times.
 */
#include "Veltor.Mods.Common/Combat/Weapons/RotatingMountConfig.h"

#include "Veltor.Game/Entities/EntityInitLookup.h"
#include "Veltor.Game/Entities/EntityInitValues.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Support/Text/CheckedMath.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeIndexedSet.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Combat/Attacks/TurretedAttackComponentConfig.h"
#include "Veltor.Mods.Common/Combat/Weapons/RotatingMountComponent.h"
#include "Veltor.Mods.Common/Geometry/ConfigFacingInit.h"
#include "Veltor.Mods.Common/Geometry/ConfigFacingProviderInit.h"
#include "Veltor.Mods.Common/Geometry/FacingProvider.h"
#include "Veltor.Mods.Common/Geometry/ModelFrameConfig.h"
#include "Veltor.Mods.Common/Movement/FacingSlider.h"

#include <fmt/format.h>

namespace Veltor::Common {

namespace {

// Throws while a preview function is being built, not later when it is called. The preview
// functions keep the address of the returned config, so it must outlive them.
const ModelFrameConfig& RequireModelFrame(const EntityDescriptor& descriptor) {
    const ModelFrameConfig* frame = descriptor.GetConfigOrDefault<ModelFrameConfig>();
    if (frame == nullptr)
        throw InvalidOperationError(
            fmt::format("Entity type '{}' has no model frame to preview its mounts with.", descriptor.Name()));
    return *frame;
}

} // namespace

Generator<std::shared_ptr<ConfigFacingInit>> RotatingMountConfig::DefaultFacingValues() const {
    co_yield std::make_shared<ConfigFacingInit>(*this, RestFacing);
}

// The getter and setter capture this config by address, so it must outlive the slider returned
// here.
EditorSliderOption RotatingMountConfig::FacingSlider() const {
    // The body's facing slider over this mount's own facing value.
    EditorSliderOption slider = MakeFacingSlider(EditorSliderOrder, RestFacing);
    slider.Label = std::string(SliderLabel);
    // An entity without a facing value for this mount shows RestFacing on the slider.
    slider.Getter = [this](const EntityInitValues& entity) {
        return static_cast<float>(entity.GetValueOr<ConfigFacingInit>(this, RestFacing).Angle());
    };
    slider.Setter = [this](EntityInitValues& entity, float value) {
        // The old value goes first, so the new one replaces it instead of standing beside it. The
        // saturating cast matters because a plain cast of a float outside the int32_t range is
        // undefined in C++.
        if (ConfigFacingInit* old = entity.GetOrDefault<ConfigFacingInit>(this)) entity.Values().Remove(*old);
        entity.Add(std::make_shared<ConfigFacingInit>(*this, TurnAngle(SaturatingCast<int32_t>(value))));
    };
    return slider;
}

std::vector<EditorOption> RotatingMountConfig::EditorOptionsFor(const EntityDescriptor&, WorldRenderer&) const {
    std::vector<EditorOption> options;
    for (auto&& option : EditorOptions()) options.emplace_back(std::move(option));
    return options;
}

Generator<EditorSliderOption> RotatingMountConfig::EditorOptions() const { co_yield FacingSlider(); }

RotatingMountConfig::FacingFunction RotatingMountConfig::LocalFacingProvider(const TypeIndexedSet& values) const {
    // A fixed value wins over a provider when the creation values hold both. The angle is copied
    // into the function, which then needs neither the values nor this config to stay alive.
    if (const ConfigFacingInit* value = Veltor::Detail::ChooseInit<ConfigFacingInit>(values, this)) {
        const TurnAngle angle = value->Value();
        return [angle] { return angle; };
    }
    // A provider's function may answer differently from call to call, whereas the other two
    // branches return a constant.
    if (const ConfigFacingProviderInit* provider = Veltor::Detail::ChooseInit<ConfigFacingProviderInit>(values, this))
        return provider->Function();
    const TurnAngle rest = RestFacing;
    return [rest] { return rest; };
}

RotatingMountConfig::FacingFunction RotatingMountConfig::WorldFacingFrom(const TypeIndexedSet& values,
                                                                         const RotatingMountConfig& config,
                                                                         TurnAngle fallback) {
    // The body's facing plus the mount's own facing value or provider.
    return FacingProvider::FromCreationValues(values, config, fallback);
}

RotatingMountConfig::FacingFunction RotatingMountConfig::WorldFacingProvider(const TypeIndexedSet& values) const {
    return WorldFacingFrom(values, *this, RestFacing);
}

RotatingMountConfig::OffsetFunction RotatingMountConfig::PreviewOffsetProvider(const TypeIndexedSet&,
                                                                               const EntityDescriptor& descriptor,
                                                                               RotationFunction orientation) const {
    // The frame and pivot are settled now, but the orientation is asked on each call, so the
    // offset follows a preview that turns. The pivot is rotated before LocalToWorld converts the
    // result.
    const ModelFrameConfig* frame = &RequireModelFrame(descriptor);
    const Int3Offset pivot = PivotOffset;
    return [frame, pivot, orientation = std::move(orientation)] {
        return frame->LocalToWorld(pivot.Rotate(orientation()));
    };
}

RotatingMountConfig::RotationFunction
RotatingMountConfig::PreviewOrientationProvider(const TypeIndexedSet& values, const EntityDescriptor& descriptor,
                                                RotationFunction body, int32_t facings) const {
    const ModelFrameConfig* frame = &RequireModelFrame(descriptor);
    return [frame, local = LocalFacingProvider(values), body = std::move(body), facings] {
        // The mount's own yaw comes first and the body's rotation is applied on top, so a tilted
        // body tilts its mount too. On a level body at yaw 128, a local yaw of 256 gives 384.
        const IntRotation turned = IntRotation::FromYaw(local()).Rotate(body());
        if (facings == 0) return turned;
        // The combined yaw is quantized, not the local one, so the body's turn counts towards the
        // chosen facing. Pitch and roll are dropped here; they survive only when facings is 0.
        return IntRotation::FromYaw(frame->QuantizeFacing(turned.Yaw(), facings));
    };
}

void RotatingMountConfig::RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) {
    if (owner.Descriptor != nullptr) {
        // No linked attack or one passes; a second makes the count 2 and the type is refused.
        // Without a descriptor there is nothing to count, and only the base class's step runs.
        int32_t linked = 0;
        for (const TurretedAttackComponentConfig* attack :
             owner.Descriptor->ConfigsOfType<TurretedAttackComponentConfig>())
            if (attack->IsLinkedAttack(MountName)) ++linked;
        if (linked > 1)
            throw ContentError(fmt::format("Entity type '{}' has {} turret attacks aiming through mount '{}'; at "
                                           "most one may.",
                                           owner.Descriptor->Name(), linked, MountName));
    }
    TwoConditionComponentConfig::RuleSetLoaded(rules, owner);
}

std::unique_ptr<Object> RotatingMountConfig::Create(EntityInitContext& context) const {
    return std::make_unique<RotatingMountComponent>(this, context.InitSet());
}

const TypeInfo& RotatingMountConfig::StaticType() {
    using C = RotatingMountConfig;
    // Built on the first call and reused afterwards. The strings are separate from the C++ member
    // names, so renaming a member does not rename its described field.
    static const TypeInfo& info = TypeInfo::Describe<C>("RotatingMountConfig")
                                      .Base<TwoConditionComponentConfig>()
                                      .Interface<EditorOptionProvider>()
                                      .Interface<UniquelyNamedConfig>()
                                      .Field("MountName", &C::MountName)
                                      .Field("TurnRate", &C::TurnRate)
                                      .Field("RestFacing", &C::RestFacing)
                                      .Field("IdleTicksBeforeRest", &C::IdleTicksBeforeRest)
                                      .Field("PivotOffset", &C::PivotOffset)
                                      .Field("EditorSliderOrder", &C::EditorSliderOrder)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common

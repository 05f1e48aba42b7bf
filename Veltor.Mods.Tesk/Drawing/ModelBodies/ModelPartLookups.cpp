/*
 * Finds the components, configurations and models that voxel parts are built from. Runtime lookups
 * search a live entity and raise when a component is absent, which lets the part constructors
 * store the results without null tests. Preview lookups search a descriptor instead, and there a
 * missing weapon mount is an ordinary result that the caller handles. Both paths raise when the
 * model cache is missing, since no part can be made without a model.
 */
#include "Veltor.Mods.Tesk/Drawing/ModelBodies/ModelPartLookups.h"

#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Combat/Weapons/RotatingMount.h"
#include "Veltor.Mods.Common/Combat/Weapons/WeaponMount.h"
#include "Veltor.Mods.Common/Combat/Weapons/WeaponMountConfig.h"
#include "Veltor.Mods.Common/Geometry/ModelFrameConfig.h"
#include "Veltor.Mods.Tesk/Drawing/Models/ModelRenderer.h"
#include "Veltor.Mods.Tesk/Drawing/Models/ModelSequenceCache.h"
#include "Veltor.Mods.Tesk/Drawing/ModelBodies/VoxelBody.h"
#include "Veltor.Mods.Tesk/Drawing/ModelBodies/VoxelBodyConfig.h"

#include <fmt/format.h>

namespace Veltor::Tesk {

// The first mount whose group matches is returned, so when several share a group the order of the
// entity's components decides. The reference is to the entity's own component, and the caller does
// not own it.
Common::WeaponMount& WeaponMountOfGroup(const SimEntity& entity, const std::string& group) {
    for (Common::WeaponMount& mount : entity.All<Common::WeaponMount>())
        if (mount.MountConfig().GroupName == group) return mount;
    throw InvalidOperationError(
        fmt::format("{} has no weapon mount of the group '{}'.", entity.DescriptorNameForMessages(), group));
}

// Names are compared exactly, including case, and the first match is taken.
Common::RotatingMount& RotatingMountNamed(const SimEntity& entity, const std::string& name) {
    for (Common::RotatingMount& mount : entity.All<Common::RotatingMount>())
        if (mount.MountName() == name) return mount;
    throw InvalidOperationError(
        fmt::format("{} has no rotating mount named '{}'.", entity.DescriptorNameForMessages(), name));
}

VoxelBody& VoxelBodyOf(const SimEntity& entity) {
    VoxelBody* body = entity.GetOrDefault<VoxelBody>();
    if (body == nullptr)
        throw InvalidOperationError(
            fmt::format("{} has voxel model parts but no voxel body.", entity.DescriptorNameForMessages()));
    return *body;
}

std::shared_ptr<const VoxelModel> BodyModel(const VoxelBody& body, const std::string& sequence) {
    // The cache is reached through the body's renderer, so the body must have its renderer before
    // parts are built.
    ModelSequenceCache* cache = body.Renderer().ModelCache();
    if (cache == nullptr) throw NullReferenceError("Voxel model parts need the world's model sequence cache.");
    return cache->GetModel(body.Image(), sequence);
}

ModelSequenceCache& WorldModelCache(const SimulationWorld& world) {
    SimEntity* worldEntity = world.WorldEntity();
    // A world with no world entity and a world entity with no cache both end in the same error.
    ModelSequenceCache* cache = worldEntity != nullptr ? worldEntity->GetOrDefault<ModelSequenceCache>() : nullptr;
    if (cache == nullptr) throw NullReferenceError("Voxel model previews need the world's model sequence cache.");
    return *cache;
}

const Common::ModelFrameConfig& PreviewModelFrame(const EntityDescriptor& descriptor) {
    // The fallback is static because the function returns a reference, which would dangle with an
    // ordinary local. It is const and shared by the kinds that have no frame of their own.
    static const Common::ModelFrameConfig plain;
    const auto* frame = descriptor.GetConfigOrDefault<Common::ModelFrameConfig>();
    return frame != nullptr ? *frame : plain;
}

const Common::WeaponMountConfig* WeaponMountConfigOfGroup(const EntityDescriptor& descriptor,
                                                          const std::string& group) {
    for (const Common::WeaponMountConfig* mount : descriptor.ConfigsOfType<Common::WeaponMountConfig>())
        if (mount->GroupName == group) return mount;
    // Null rather than an error lets a preview leave the barrel out and carry on.
    return nullptr;
}

} // namespace Veltor::Tesk

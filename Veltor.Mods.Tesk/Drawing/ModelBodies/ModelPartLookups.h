#pragma once

// What the voxel part components look up on their entity when they are
// built: the weapon mount of a group, the rotating mount of a name, and the
// model of a sequence of the body's image from the world's model cache.
// Each lookup that finds nothing raises, so such an entity is not made.

#include <memory>
#include <string>

namespace Veltor {
class EntityDescriptor;
class SimEntity;
class SimulationWorld;
} // namespace Veltor

namespace Veltor::Common {
class ModelFrameConfig;
class RotatingMount;
class WeaponMount;
class WeaponMountConfig;
} // namespace Veltor::Common

namespace Veltor::Tesk {

class ModelSequenceCache;
class VoxelBody;
class VoxelModel;

// InvalidOperationError naming the entity and the group.
Common::WeaponMount& WeaponMountOfGroup(const SimEntity& entity, const std::string& group);
// InvalidOperationError naming the entity and the mount.
Common::RotatingMount& RotatingMountNamed(const SimEntity& entity, const std::string& name);
// InvalidOperationError naming the entity when it has no voxel body.
VoxelBody& VoxelBodyOf(const SimEntity& entity);
// The body's image's model of the sequence; NullReferenceError without the
// world's model cache, the cache's error for an unknown image or sequence.
std::shared_ptr<const VoxelModel> BodyModel(const VoxelBody& body, const std::string& sequence);

// For previews of a kind: the world's model cache (NullReferenceError
// without one), the kind's model frame (a plain one when it has none), and
// the weapon mount configuration of a group (null when there is none; the
// rotating mounts' is RotatingMountConfigNamed).
ModelSequenceCache& WorldModelCache(const SimulationWorld& world);
const Common::ModelFrameConfig& PreviewModelFrame(const EntityDescriptor& descriptor);
const Common::WeaponMountConfig* WeaponMountConfigOfGroup(const EntityDescriptor& descriptor, const std::string& group);

} // namespace Veltor::Tesk

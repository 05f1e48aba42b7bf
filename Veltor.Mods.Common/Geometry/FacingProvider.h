#pragma once

// Facing functions built from the creation values of a new entity. A part
// of an entity (a mount, a thrown piece) builds its function once, while it
// is constructed, and calls it whenever it needs the facing, so that it can
// follow a facing that the creator of the entity keeps changing.
//
// The values that take part: the entity's plain facing (FacingInit), a
// fixed facing meant for one configuration (ConfigFacingInit) and a facing
// provider meant for one configuration (ConfigFacingProviderInit). Which
// values there are is decided when the function is built; the function only
// reads the stored values and asks the stored providers. Sums of facings
// wrap at a full turn.

#include "Veltor.Game/Entities/EntityInit.h"
#include "Veltor.Game/Primitives/TurnAngle.h"
#include "Veltor.Game/Support/Collections/Generator.h"

#include <functional>
#include <memory>

namespace Veltor {
class ComponentConfig;
class SimEntity;
class TypeIndexedSet;
} // namespace Veltor

namespace Veltor::Common {

class DefaultFacingConfig;

class FacingProvider {
public:
    using Function = std::function<TurnAngle()>;

    FacingProvider() = delete;

    // The entity's plain facing plus the configuration's fixed facing or
    // provider when there is one; the plain facing alone, or else the
    // configuration's value alone; the default without either.
    static Function FromCreationValues(const TypeIndexedSet& values, const ComponentConfig& config,
                                       TurnAngle defaultFacing);
    // The same with the configuration's own default facing (InvalidCastError
    // when the configuration has none).
    static Function FromCreationValuesWithDefault(const TypeIndexedSet& values, const ComponentConfig& config);
    // The configuration's fixed facing, else its provider, else a function
    // that asks the configuration for its default each time. The
    // configuration must outlive the function.
    static Function MakeValueProvider(const DefaultFacingConfig& config, const ComponentConfig& addressed,
                                      const TypeIndexedSet& values);

    // The facing an entity is created with: its facing provider's value
    // (FacingFunctionInit) when it has one, else its plain facing, else the
    // default.
    static TurnAngle CreationFacing(const TypeIndexedSet& values, TurnAngle defaultFacing);

    // The facing of the entity's facing mover, turned further by the offset,
    // each time it is called; the offset alone while the entity has no
    // mover. The entity must outlive the function.
    static Function FollowEntityFacing(const SimEntity& entity, TurnAngle offset);
    // As FollowEntityFacing; when quantised, the sum is snapped to the
    // facing count of the entity's model frame (kept as it is without one).
    static Function FollowEntityFacing(const SimEntity& entity, TurnAngle offset, bool quantised);

    // One creation value: the configuration's default facing, as a fixed
    // facing meant for that configuration (for content tools that create
    // entities without values of their own).
    static Generator<std::shared_ptr<const EntityInit>> DefaultFacingValues(const DefaultFacingConfig& config,
                                                                            const ComponentConfig& addressed);
};

} // namespace Veltor::Common

/*
 * Turns the creation values of an entity into facing functions, or into one facing at once. The
 * builders look up the values a single time and return a lambda that captures just what the chosen
 * case needs, so values added later go unnoticed. Stored providers, the configuration's default
 * and the entity's mover are instead asked again on each call. Several lambdas hold plain
 * pointers, which ties their life to the object they point to.
 */
#include "Veltor.Mods.Common/Geometry/FacingProvider.h"

#include "Veltor.Game/Entities/EntityInitLookup.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeIndexedSet.h"
#include "Veltor.Mods.Common/Data/FacingInit.h"
#include "Veltor.Mods.Common/Geometry/ConfigFacingInit.h"
#include "Veltor.Mods.Common/Geometry/ConfigFacingProviderInit.h"
#include "Veltor.Mods.Common/Geometry/DefaultFacingConfig.h"
#include "Veltor.Mods.Common/Geometry/FacingFunctionInit.h"
#include "Veltor.Mods.Common/Geometry/ModelFrameView.h"
#include "Veltor.Mods.Common/Interfaces/Movement/FacingMover.h"

#include <fmt/format.h>

#include <optional>

namespace Veltor::Common {

namespace {

// An empty result means that no plain facing was given, which callers must tell apart from a given
// facing of 0.
std::optional<TurnAngle> PlainFacing(const TypeIndexedSet& values) {
    const FacingInit* plain = values.Get<FacingInit>();
    if (plain == nullptr) return std::nullopt;
    return plain->Value();
}

// The returned reference is another view of the same configuration object, so it is valid for as
// long as that object is.
const DefaultFacingConfig& RequireDefault(const ComponentConfig& config) {
    const DefaultFacingConfig* defaults = TypeCast<DefaultFacingConfig>(&config);
    if (defaults == nullptr)
        throw InvalidCastError(fmt::format("{} has no default facing of its own.", config.Type().Name()));
    return *defaults;
}

} // namespace

FacingProvider::Function FacingProvider::FromCreationValues(const TypeIndexedSet& values, const ComponentConfig& config,
                                                            TurnAngle defaultFacing) {
    const std::optional<TurnAngle> base = PlainFacing(values);
    // A fixed facing is tested first and therefore wins when the values hold both it and a
    // provider for the configuration.
    if (const ConfigFacingInit* fixed = Veltor::Detail::ChooseInit<ConfigFacingInit>(values, &config)) {
        const TurnAngle value = fixed->Value();
        // Both parts are constant, so the sum is taken once here: a plain facing of 900 and a
        // fixed one of 200 give 76 on each call.
        if (base) return [sum = *base + value] { return sum; };
        return [value] { return value; };
    }
    if (const ConfigFacingProviderInit* provided =
            Veltor::Detail::ChooseInit<ConfigFacingProviderInit>(values, &config)) {
        // The plain facing is captured as it is now, while the provider is asked on each call;
        // only the provider's part can change later.
        if (base) return [b = *base, p = provided->Function()] { return b + p(); };
        return provided->Function();
    }
    if (base) return [b = *base] { return b; };
    return [defaultFacing] { return defaultFacing; };
}

FacingProvider::Function FacingProvider::FromCreationValuesWithDefault(const TypeIndexedSet& values,
                                                                       const ComponentConfig& config) {
    // The default is fetched before the values are looked at, so a configuration without one
    // raises the error even when the values would have supplied a facing.
    return FromCreationValues(values, config, RequireDefault(config).DefaultFacing());
}

// Unlike FromCreationValues, the entity's plain facing is left out here, so the result is the
// configuration's own part alone.
FacingProvider::Function FacingProvider::MakeValueProvider(const DefaultFacingConfig& config,
                                                           const ComponentConfig& addressed,
                                                           const TypeIndexedSet& values) {
    if (const ConfigFacingInit* fixed = Veltor::Detail::ChooseInit<ConfigFacingInit>(values, &addressed))
        return [value = fixed->Value()] { return value; };
    if (const ConfigFacingProviderInit* provided =
            Veltor::Detail::ChooseInit<ConfigFacingProviderInit>(values, &addressed))
        return provided->Function();
    return [defaults = &config] { return defaults->DefaultFacing(); };
}

TurnAngle FacingProvider::CreationFacing(const TypeIndexedSet& values, TurnAngle defaultFacing) {
    // The provider is called once, here, and its result replaces the plain facing instead of being
    // added to it.
    if (const FacingFunctionInit* provided = values.Get<FacingFunctionInit>()) return (*provided->Function())();
    return PlainFacing(values).value_or(defaultFacing);
}

FacingProvider::Function FacingProvider::FollowEntityFacing(const SimEntity& entity, TurnAngle offset) {
    return FollowEntityFacing(entity, offset, false);
}

FacingProvider::Function FacingProvider::FollowEntityFacing(const SimEntity& entity, TurnAngle offset, bool quantised) {
    // Looked up on each call: the facing mover may be built after the part
    // that asks for the function.
    return [e = &entity, offset, quantised] {
        const FacingMover* mover = e->GetOrDefault<FacingMover>();
        const TurnAngle facing = mover != nullptr ? mover->Facing() + offset : offset;
        if (!quantised) return facing;
        // The offset is already in the sum when it is snapped, so the snapped result need not be
        // the snapped mover facing plus the offset. The frame view, like the mover, is looked up
        // on each call.
        const ModelFrameView* frame = e->GetOrDefault<ModelFrameView>();
        return frame != nullptr ? frame->QuantizeFacingWithProvider(facing) : facing;
    };
}

Generator<std::shared_ptr<const EntityInit>> FacingProvider::DefaultFacingValues(const DefaultFacingConfig& config,
                                                                                 const ComponentConfig& addressed) {
    // The coroutine keeps its parameters as references, so both configurations must live until the
    // value has been produced.
    std::shared_ptr<const EntityInit> value = std::make_shared<ConfigFacingInit>(addressed, config.DefaultFacing());
    co_yield value;
}

} // namespace Veltor::Common

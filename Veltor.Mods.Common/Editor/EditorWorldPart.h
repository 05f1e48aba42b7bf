#pragma once

// The editor's tools keep their shared state (history, registry, layers) as
// components of the world's own entity; this finds one of them.

#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

#include <string_view>

namespace Veltor::Common {

// The T of the world's own entity; NullReferenceError naming the tool or
// panel ("the editor's paste brush") and T when the world has no such
// entity or part.
template <class T>
T& RequireWorldEntityPart(SimulationWorld& world, std::string_view tool) {
    SimEntity* entity = world.WorldEntity();
    T* part = entity != nullptr ? entity->GetOrDefault<T>() : nullptr;
    if (part == nullptr)
        throw NullReferenceError(fmt::format("{} needs a {} on the world's own entity.", tool, T::StaticType().Name()));
    return *part;
}

// The same for the renderer's world.
template <class T>
T& RequireWorldEntityPart(WorldRenderer& renderer, std::string_view tool) {
    return RequireWorldEntityPart<T>(renderer.World(), tool);
}

} // namespace Veltor::Common

/*
 * One exact, case-sensitive search by BodyName serves both lookups, which differ only in how they
 * treat a miss.
 */
#include "Veltor.Mods.Common/Drawing/Bodies/NamedBody.h"

#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Drawing/Bodies/BodyAnimation.h"

#include <fmt/format.h>

namespace Veltor::Common {

// Whether a body is currently disabled plays no part in the search, so callers that care must ask
// the body themselves.
BodyAnimation* FindNamedBody(const SimEntity& entity, std::string_view name) {
    for (BodyAnimation& body : entity.All<BodyAnimation>())
        if (body.AnimationConfig().BodyName == name) return &body;
    return nullptr;
}

BodyAnimation& RequireNamedBody(const SimEntity& entity, std::string_view name) {
    BodyAnimation* body = FindNamedBody(entity, name);
    if (body == nullptr)
        throw ArgumentError(
            fmt::format("{} has no body animation named '{}'.", entity.DescriptorNameForMessages(), name), "init");
    return *body;
}

} // namespace Veltor::Common

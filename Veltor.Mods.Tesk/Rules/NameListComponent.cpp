/*
 * Plays a sequence on an entity's body when the configured list names it, and passes the callback
 * on to the body's player or, without one, calls it directly.
 */
#include "Veltor.Mods.Tesk/Rules/NameListComponent.h"

#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Mods.Common/Interfaces/BodySequencePlayer.h"

#include <algorithm>
#include <utility>

namespace Veltor::Tesk {

bool NameListComponent::Contains(std::string_view name) const {
    return std::find(config_->Names.begin(), config_->Names.end(), name) != config_->Names.end();
}

void NameListComponent::Play(SimEntity& entity, std::string_view name, Callback after) {
    // The callback is dropped untold here, so a caller that waits for it has to ask Contains
    // first.
    if (!Contains(name)) return;
    if (Common::BodySequencePlayer* body = entity.GetOrDefault<Common::BodySequencePlayer>()) {
        body->PlayOnceThen(entity, name, std::move(after));
        return;
    }
    if (after) after();
}

const TypeInfo& NameListComponent::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<NameListComponent>("NameListComponent");
    return info;
}

} // namespace Veltor::Tesk

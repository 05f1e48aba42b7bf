/*
 * Copies shared pointers into a list of plain ones, in the same order; the new list owns nothing.
 */
#include "Veltor.Mods.Common/Scripting/Properties/Transport/ScriptDelivery.h"

namespace Veltor::Common {

std::vector<SimEntity*> ScriptEntityList(const std::vector<std::shared_ptr<SimEntity>>& entities) {
    std::vector<SimEntity*> list;
    list.reserve(entities.size());
    for (const std::shared_ptr<SimEntity>& entity : entities) list.push_back(entity.get());
    return list;
}

} // namespace Veltor::Common

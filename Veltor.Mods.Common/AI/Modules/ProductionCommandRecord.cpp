/*
 * Wraps one production order in a command record that shares ownership of the queue's host entity;
 * target and cell stay unset, and value carries the caller's count or flag.
 */
#include "Veltor.Mods.Common/AI/Modules/ProductionCommandRecord.h"

#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Mods.Common/Production/ProductionQueue.h"

namespace Veltor::Common {

CommandRecord ProductionCommandRecord(std::string_view command, ProductionQueue& queue, const std::string& item,
                                      bool queued, uint32_t value) {
    return CommandRecord(std::string(command), queue.Entity().shared_from_this(), CommandTarget::None, item, queued,
                         nullptr, PackedCell::Zero, value, nullptr);
}

} // namespace Veltor::Common

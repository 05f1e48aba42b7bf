#pragma once

// What the squad manager's selections read of a squad of the computer
// opponents: its kind, its member set and its saved form. The squads
// themselves belong to the AI modules.

#include "Veltor.Game/DataTree/TextNode.h"

#include <cstdint>

namespace Veltor {
class SimEntity;
}

namespace Veltor::Common {

class BotSquad {
public:
    virtual ~BotSquad() = default;
    virtual int32_t Kind() const = 0;
    virtual int32_t MemberCount() const = 0;
    virtual bool HasMember(const SimEntity& entity) const = 0;
    virtual TextNode Serialize() const = 0;
};

} // namespace Veltor::Common

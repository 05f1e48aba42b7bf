#include "Veltor.Game/Session/LobbyOptionState.h"

#include "Veltor.Game/Support/TypeInfo.h"

namespace Veltor {

const TypeInfo& LobbyOptionState::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<LobbyOptionState>("LobbyOptionState").Field("Value", &LobbyOptionState::Value);
    return info;
}

} // namespace Veltor

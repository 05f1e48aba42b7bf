/*
 * Describes the fields of an option's state by name for the type system, once, on the first call;
 * the game setup saves and loads these states through the typed object saver and loader.
 */
#include "Veltor.Game/Session/LobbyOptionState.h"

#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor {

const TypeInfo& LobbyOptionState::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<LobbyOptionState>("LobbyOptionState")
                                      .Field("Value", &LobbyOptionState::Value)
                                      .Field("PreferredValue", &LobbyOptionState::PreferredValue)
                                      .Field("Locked", &LobbyOptionState::Locked);
    return info;
}

} // namespace Veltor

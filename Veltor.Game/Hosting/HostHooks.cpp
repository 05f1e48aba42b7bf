/*
 * Defines StaticType for the hook interfaces through one macro, so that each interface has its own
 * TypeInfo.
 */
#include "Veltor.Game/Hosting/HostHooks.h"

#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor {

// The function-local static describes the interface on the first call only, and later calls return
// the same object. #Name turns the class name into the registered text, so renaming a class
// renames its type.
#define VELTOR_DESCRIBE_HOST_HOOK(Name)                                                                                \
    const TypeInfo& Name::StaticType() {                                                                               \
        static const TypeInfo& info = TypeInfo::DescribeInterface<Name>(#Name);                                        \
        return info;                                                                                                   \
    }

VELTOR_DESCRIBE_HOST_HOOK(HostStartedHook)
VELTOR_DESCRIBE_HOST_HOOK(HostTickHook)
VELTOR_DESCRIBE_HOST_HOOK(HostShutdownHook)
VELTOR_DESCRIBE_HOST_HOOK(GameEndedHook)
VELTOR_DESCRIBE_HOST_HOOK(LobbyCommandHook)
VELTOR_DESCRIBE_HOST_HOOK(LobbySyncedHook)
VELTOR_DESCRIBE_HOST_HOOK(ClientJoinedHook)
VELTOR_DESCRIBE_HOST_HOOK(GameStartedHook)
VELTOR_DESCRIBE_HOST_HOOK(HostEmptiedHook)

#undef VELTOR_DESCRIBE_HOST_HOOK

} // namespace Veltor

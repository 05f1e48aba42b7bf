/*
 * Gives result codes their names through one switch, which also decides what counts as defined:
 * IsDefined only asks whether NameOf finds a name.
 */
#include "Veltor.Mods.Yarv2/StorageValues/ResultCode.h"

namespace Veltor::Yarv2 {

bool IsDefined(ResultCode value) noexcept { return !NameOf(value).empty(); }

// A new enumerator needs a case here too, or IsDefined refuses it and StatusTriple and
// StorageResult throw on it.
std::string_view NameOf(ResultCode value) noexcept {
    switch (value) {
    case ResultCode::None: return "None";
    case ResultCode::RejectedEntry: return "RejectedEntry";
    case ResultCode::Expired: return "Expired";
    case ResultCode::SizeMismatch: return "SizeMismatch";
    case ResultCode::DigestMismatch: return "DigestMismatch";
    case ResultCode::Malformed: return "Malformed";
    case ResultCode::Code10: return "Code10";
    case ResultCode::Code12: return "Code12";
    case ResultCode::NotPresent: return "NotPresent";
    case ResultCode::Code14: return "Code14";
    case ResultCode::Code15: return "Code15";
    case ResultCode::Code16: return "Code16";
    case ResultCode::Code17: return "Code17";
    case ResultCode::Conflict: return "Conflict";
    case ResultCode::TooLarge: return "TooLarge";
    }
    // Reached by a number no case lists, such as 11.
    return {};
}

} // namespace Veltor::Yarv2

#pragma once

// A human client of the lobby during a setup restore: its own record and an
// independent copy that the restore edits.

#include "Veltor.Game/Session/SessionClient.h"

namespace Veltor::Common {

struct ClientPair {
    SessionClient* Live = nullptr;
    SessionClient Copy;
};

} // namespace Veltor::Common

#pragma once

#include <cstdint>

namespace Veltor {

// Where an entity action stands in its life.
enum class EntityActionState : int32_t {
    Queued = 0,    // created and linked, never ticked
    Active = 1,    // first run done, running
    Canceling = 2, // cancel requested while active; ticked until its tick says finished
    Done = 3,      // finished; skipped by every chain walk, never ticked again
};

} // namespace Veltor

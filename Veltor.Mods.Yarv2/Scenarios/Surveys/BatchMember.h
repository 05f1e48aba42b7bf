#pragma once

// One entity type inside a spawn-and-kill case: the type, the damage
// variant it is killed with, the repetition of the case list (from 1) and
// the kind the batches group by (0 in the queue's cases).

#include <cstdint>
#include <string>

namespace Veltor::Yarv2 {

struct BatchMember {
    std::string Name;
    std::string Variant;
    int32_t Repetition = 1;
    int32_t Kind = 0;

    // "<repetition, two digits>/<name>/<variant>": the key a member's
    // outcome is counted under, the same in every case that holds it.
    std::string Id() const;

    bool operator==(const BatchMember&) const = default;
};

} // namespace Veltor::Yarv2

#pragma once

// One batch case of the surveys: up to a batch size of entity types of one
// kind, all killed with the same damage variant. A member that errors in a
// batch runs again alone in a case of its own, named with RetryPrefix.

#include "Veltor.Mods.Yarv2/Scenarios/Surveys/BatchMember.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Yarv2 {

struct ProbeCase {
    static constexpr std::string_view IdPrefix = "batch-";
    static constexpr std::string_view RetryPrefix = "retry-";

    std::string Id;
    std::string Variant;
    std::vector<BatchMember> Members;
    int32_t Kind = 0;

    bool operator==(const ProbeCase&) const = default;
};

} // namespace Veltor::Yarv2

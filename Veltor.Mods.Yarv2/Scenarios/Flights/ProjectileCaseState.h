#pragma once

// Where one flight case stands. Passed and Failed are final; the names are
// the texts of messages and result rows.

#include <cstdint>
#include <string_view>

namespace Veltor::Yarv2 {

enum class ProjectileCaseState : int32_t {
    AwaitSetup = 0,
    Launch = 1,
    Flight = 2,
    Aftermath = 3,
    Passed = 4,
    Failed = 5,
};

// "AwaitSetup" ... "Failed"; the number for a value outside the enumeration.
std::string_view ProjectileCaseStateName(ProjectileCaseState state);

} // namespace Veltor::Yarv2

#pragma once

// What a parent's fate does to each of its live children: Keep leaves them
// be, Kill kills them, ChangeOwner cancels their orders and hands them to
// the new owner. Content gives the value as a number; any other value acts
// as Keep.

#include <cstdint>

namespace Veltor::Yarv2 {

struct ChildFate {
    static constexpr int32_t Keep = 0;
    static constexpr int32_t Kill = 1;
    static constexpr int32_t ChangeOwner = 2;
};

} // namespace Veltor::Yarv2

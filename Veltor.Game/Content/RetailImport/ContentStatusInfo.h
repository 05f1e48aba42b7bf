#pragma once

// What an inspection of the retail content folder found.

#include <array>
#include <cstdint>
#include <string>

namespace Veltor {

class ContentStatusInfo {
public:
    static constexpr int32_t Missing = 0;  // none of the required files
    static constexpr int32_t Partial = 1;  // some of them
    static constexpr int32_t Complete = 2; // all of them, none empty

    int32_t Status = Missing;
    // One flag per required file, in RetailContentFiles::RequiredNames order.
    std::array<bool, 6> Present{};
    std::string Folder;
};

} // namespace Veltor

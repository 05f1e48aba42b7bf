#pragma once

// One entry of a profile's list (an award, a membership, a note), as the
// profile service answers it below the profile's "Entries" key:
//
//     Entries:
//         Entry@1:
//             Label: Tournament winner

#include <string>

namespace Veltor {

class TypeInfo;

struct ProfileEntry {
    std::string Label;

    static const TypeInfo& StaticType();
};

} // namespace Veltor

#pragma once

// The version the build stamped into the program: the project's version and
// the commit it was built from. The program hands it over at start; until
// then (and in programs that stamp none, such as the tests) it is empty.

#include <string>
#include <string_view>

namespace Veltor {

class BuildVersion {
public:
    static void Set(std::string_view text);
    // Empty when none was set.
    static std::string Text();
};

} // namespace Veltor

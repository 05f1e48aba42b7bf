#pragma once

// string.find, string.match, string.gmatch and string.gsub for map scripts,
// in place of the library's own. Lua's matcher backtracks without bound
// inside one library call, where the instruction count never looks: a
// short pattern such as '.-.-.-b' takes minutes on a subject of a few
// hundred bytes and would freeze every peer of a match. These keep Lua's
// pattern language and results, but count every step of the matcher
// against the running call's instruction budget (one step, one
// instruction), so a runaway match ends with the budget's error at the same
// point on every peer. They also refuse a subject longer than
// MaxSubjectBytes and a pattern longer than MaxPatternBytes with an
// argument error, and classify characters by ASCII alone (the library
// asks the C locale).

#include <cstddef>

struct lua_State;

namespace Veltor {

class LuaStringPatterns {
public:
    static constexpr std::size_t MaxSubjectBytes = 262144;
    static constexpr std::size_t MaxPatternBytes = 1024;

    // Replaces the four functions in the string table on the top of the
    // stack.
    static void Install(lua_State* L);
};

} // namespace Veltor

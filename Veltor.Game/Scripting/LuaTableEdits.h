#pragma once

// table.insert, table.remove and table.move for map scripts, in place of the
// library's own: they keep its contract, its arguments and its errors, and
// charge every element they shift or copy against the running call's
// instruction budget before they start, so that one call on a big list (or
// a move over a huge range of indices) costs what the loop it stands for
// would cost.

struct lua_State;

namespace Veltor {

class LuaTableEdits {
public:
    // The lua_CFunctions: insert (list, [pos,] value), remove (list [, pos]),
    // move (a1, f, e, t [, a2]).
    static int Insert(lua_State* L);
    static int Remove(lua_State* L);
    static int Move(lua_State* L);
};

} // namespace Veltor

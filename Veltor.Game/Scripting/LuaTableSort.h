#pragma once

// table.sort for map scripts, in place of the library's own: Lua's sort
// draws its pivot from the clock once a split turns uneven, so equal
// elements would end up in a different order on each peer of a match and
// in its replay. This one keeps the library's contract (list[1] to
// list[#list] sorted in place, by `<` or by the order function; not stable;
// an order function that is no strict order may raise "invalid order
// function for sorting"; errors of comparisons reach the script as they
// are) and draws its pivots from the positions alone, so the same list
// sorts into the same order everywhere. Each split charges its length
// against the running call's instruction budget.

struct lua_State;

namespace Veltor {

class LuaTableSort {
public:
    // The lua_CFunction of table.sort (list [, comp]).
    static int Sort(lua_State* L);
};

} // namespace Veltor

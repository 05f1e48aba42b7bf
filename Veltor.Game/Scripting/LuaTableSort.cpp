#include "Veltor.Game/Scripting/LuaTableSort.h"

#include "Veltor.Game/Scripting/LuaRuntime.h"

#include <lua.hpp>

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>

namespace Veltor {

namespace {

// Every comparison may raise a Lua error, which leaves by longjmp: nothing
// here may own anything that needs a destructor. The values compared live
// on the Lua stack; the list is at 1, the order function (if any) at 2.
struct TableSortRun {
    lua_State* L;
    bool ordered;
};

// Splits shorter than this take the middle element as the pivot candidate;
// longer ones do so too until a split has turned uneven, and then take a
// drawn one from the middle half.
constexpr lua_Integer DrawnPivotLength = 100;
// A split is uneven when its longer side is more than this many times as
// long as its shorter side.
constexpr lua_Integer UnevenSplitRatio = 128;

// A draw that rests on nothing but the draw before and the bounds of the
// split (splitmix64's finaliser), so that every peer draws alike.
uint64_t TableSortMix(uint64_t draw, lua_Integer lo, lua_Integer up) {
    uint64_t x = draw + 0x9E3779B97F4A7C15ull * (static_cast<uint64_t>(lo) + 1) + (static_cast<uint64_t>(up) << 32);
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

lua_Integer TableSortPivot(lua_Integer lo, lua_Integer up, uint64_t draw) {
    if (draw == 0 || up - lo < DrawnPivotLength) return lo + (up - lo) / 2;
    const lua_Integer quarter = (up - lo) / 4;
    return lo + quarter + static_cast<lua_Integer>(TableSortMix(draw, lo, up) % static_cast<uint64_t>(quarter * 2));
}

// Strings shorter than this compare at about the cost of an instruction.
constexpr std::size_t LongComparison = 64;

// Whether the value at a is below the value at b.
bool TableSortLess(const TableSortRun& run, int a, int b) {
    lua_State* L = run.L;
    if (!run.ordered) {
        // Two long strings compare byte by byte: work the split's charge
        // does not cover.
        if (lua_type(L, a) == LUA_TSTRING && lua_type(L, b) == LUA_TSTRING) {
            const std::size_t shorter = std::min(lua_rawlen(L, a), lua_rawlen(L, b));
            if (shorter >= LongComparison) LuaRuntime::ChargeInstructions(L, static_cast<int64_t>(shorter / 16));
        }
        return lua_compare(L, a, b, LUA_OPLT) != 0;
    }
    a = lua_absindex(L, a);
    b = lua_absindex(L, b);
    lua_pushvalue(L, 2);
    lua_pushvalue(L, a);
    lua_pushvalue(L, b);
    lua_call(L, 2, 1);
    const bool less = lua_toboolean(L, -1) != 0;
    lua_pop(L, 1);
    return less;
}

// Stores the value on top at i and the one below it at j, and pops both.
void TableSortStore(lua_State* L, lua_Integer i, lua_Integer j) {
    lua_seti(L, 1, i);
    lua_seti(L, 1, j);
}

[[noreturn]] void TableSortInvalidOrder(lua_State* L) {
    luaL_error(L, "invalid order function for sorting");
    // luaL_error does not return.
    __builtin_unreachable();
}

// Splits lo .. up around the pivot P on top of the stack, which is at
// up - 1 already, with a[lo] <= P <= a[up]; pops P and returns where it
// ends: a[lo .. p - 1] <= P == a[p] <= a[p + 1 .. up]. A scan that runs
// past its end means the order function contradicts itself.
lua_Integer TableSortSplit(const TableSortRun& run, lua_Integer lo, lua_Integer up) {
    lua_State* L = run.L;
    lua_Integer i = lo;
    lua_Integer j = up - 1;
    for (;;) {
        // Stack: P, then a[i].
        while (lua_geti(L, 1, ++i), TableSortLess(run, -1, -2)) {
            if (i == up - 1) TableSortInvalidOrder(L);
            lua_pop(L, 1);
        }
        // Stack: P, a[i], then a[j].
        while (lua_geti(L, 1, --j), TableSortLess(run, -3, -1)) {
            if (j < i) TableSortInvalidOrder(L);
            lua_pop(L, 1);
        }
        if (j < i) {
            lua_pop(L, 1);
            // a[up - 1] = a[i], a[i] = P.
            TableSortStore(L, up - 1, i);
            return i;
        }
        TableSortStore(L, i, j);
    }
}

void TableSortRange(const TableSortRun& run, lua_Integer lo, lua_Integer up, uint64_t draw) {
    lua_State* L = run.L;
    while (lo < up) {
        // Work the instruction count does not see, as the VM would count it.
        LuaRuntime::ChargeInstructions(L, up - lo + 1);

        // The median of a[lo], a[pivot], a[up] into the middle, the other
        // two to the ends.
        lua_geti(L, 1, lo);
        lua_geti(L, 1, up);
        if (TableSortLess(run, -1, -2))
            TableSortStore(L, lo, up);
        else
            lua_pop(L, 2);
        if (up - lo == 1) return;
        lua_Integer p = TableSortPivot(lo, up, draw);
        lua_geti(L, 1, p);
        lua_geti(L, 1, lo);
        if (TableSortLess(run, -2, -1)) {
            TableSortStore(L, p, lo);
        } else {
            lua_pop(L, 1);
            lua_geti(L, 1, up);
            if (TableSortLess(run, -1, -2))
                TableSortStore(L, p, up);
            else
                lua_pop(L, 2);
        }
        if (up - lo == 2) return;

        // The pivot goes to up - 1, out of the way of the split.
        lua_geti(L, 1, p);
        lua_pushvalue(L, -1);
        lua_geti(L, 1, up - 1);
        TableSortStore(L, p, up - 1);
        p = TableSortSplit(run, lo, up);

        // The shorter side by recursion (so the depth stays logarithmic),
        // the longer one by the loop.
        lua_Integer shorter = 0;
        if (p - lo < up - p) {
            TableSortRange(run, lo, p - 1, draw);
            shorter = p - lo;
            lo = p + 1;
        } else {
            TableSortRange(run, p + 1, up, draw);
            shorter = up - p;
            up = p - 1;
        }
        if ((up - lo) / UnevenSplitRatio > shorter) draw = TableSortMix(draw, lo, up) | 1u;
    }
}

// A table, or a value whose metatable gives it a length and both indexing
// events; anything else is the usual bad argument.
void TableSortRequireList(lua_State* L) {
    if (lua_type(L, 1) == LUA_TTABLE) return;
    int events = 0;
    if (lua_getmetatable(L, 1)) {
        static const char* const names[] = {"__index", "__newindex", "__len"};
        for (const char* name : names) {
            lua_pushstring(L, name);
            if (lua_rawget(L, -2) != LUA_TNIL) ++events;
            lua_pop(L, 1);
        }
        lua_pop(L, 1);
    }
    if (events < 3) luaL_checktype(L, 1, LUA_TTABLE);
}

} // namespace

int LuaTableSort::Sort(lua_State* L) {
    TableSortRequireList(L);
    const lua_Integer n = luaL_len(L, 1);
    if (n > 1) {
        luaL_argcheck(L, n < INT_MAX, 1, "array too big");
        const bool ordered = !lua_isnoneornil(L, 2);
        if (ordered) luaL_checktype(L, 2, LUA_TFUNCTION);
        lua_settop(L, 2);
        TableSortRange(TableSortRun{L, ordered}, 1, n, 0);
    }
    return 0;
}

} // namespace Veltor

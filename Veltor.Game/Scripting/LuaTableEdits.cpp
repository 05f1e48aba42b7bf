/*
 * Checks its arguments with raw metatable lookups, charges the whole shift or copy in one sum,
 * then moves the elements through lua_geti and lua_seti, so a value with metamethods works like a
 * plain table. Because the charge comes before the first write, a budget error leaves the list as
 * it was. The direction of each loop matters: no slot may be overwritten before its old value has
 * been read.
 */
#include "Veltor.Game/Scripting/LuaTableEdits.h"

#include "Veltor.Game/Scripting/LuaRuntime.h"

#include <lua.hpp>

namespace Veltor {

namespace {

enum TableUse { ReadUse = 1, WriteUse = 2, LengthUse = 4 };

// Leaves the looked-up value on the stack for RequireTable's lua_settop to drop, so metatable must
// be an absolute index.
bool HasMetaField(lua_State* L, const char* name, int metatable) {
    lua_pushstring(L, name);
    return lua_rawget(L, metatable) != LUA_TNIL;
}

// A table, or a value whose metatable gives it every event the use needs;
// anything else is the usual bad argument. Allocates nothing and leaves
// the stack as it was.
void RequireTable(lua_State* L, int argument, int uses) {
    if (lua_type(L, argument) == LUA_TTABLE) return;
    const int top = lua_gettop(L);
    // Without a metatable nothing is pushed and the index below is meaningless; the short-circuits
    // keep it from being used.
    bool usable = lua_getmetatable(L, argument) != 0;
    const int metatable = lua_gettop(L);
    usable = usable && (!(uses & ReadUse) || HasMetaField(L, "__index", metatable));
    usable = usable && (!(uses & WriteUse) || HasMetaField(L, "__newindex", metatable));
    usable = usable && (!(uses & LengthUse) || HasMetaField(L, "__len", metatable));
    lua_settop(L, top);
    if (!usable) luaL_checktype(L, argument, LUA_TTABLE);
}

lua_Integer ListLength(lua_State* L, int uses) {
    RequireTable(L, 1, uses | LengthUse);
    return luaL_len(L, 1);
}

// Each element shifted or copied: a read and a write, as one instruction.
void Charge(lua_State* L, lua_Unsigned elements) {
    // Capping at one above the whole budget keeps a huge unsigned count from turning negative in
    // the cast.
    const lua_Unsigned most = static_cast<lua_Unsigned>(LuaRuntime::InstructionBudget) + 1;
    LuaRuntime::ChargeInstructions(L, static_cast<int64_t>(elements < most ? elements : most));
}

} // namespace

int LuaTableEdits::Insert(lua_State* L) {
    lua_Integer end = ListLength(L, ReadUse | WriteUse);
    end = static_cast<lua_Integer>(static_cast<lua_Unsigned>(end) + 1u); // the first empty element
    lua_Integer position = end;
    switch (lua_gettop(L)) {
    case 2: break;
    case 3: {
        position = luaL_checkinteger(L, 2);
        // Unsigned, one comparison covers both bounds: with three elements end is 4, so 1 to 4
        // pass, while 0 wraps to a huge number and fails.
        luaL_argcheck(L, static_cast<lua_Unsigned>(position) - 1u < static_cast<lua_Unsigned>(end), 2,
                      "position out of bounds");
        Charge(L, static_cast<lua_Unsigned>(end - position));
        // Runs downward so that each element is copied up before its slot is overwritten.
        for (lua_Integer i = end; i > position; --i) {
            lua_geti(L, 1, i - 1);
            lua_seti(L, 1, i);
        }
        break;
    }
    default: return luaL_error(L, "wrong number of arguments to 'insert'");
    }
    lua_seti(L, 1, position);
    return 0;
}

int LuaTableEdits::Remove(lua_State* L) {
    const lua_Integer size = ListLength(L, ReadUse | WriteUse);
    // On an empty list the default position is 0, which equals size and so skips the bounds check.
    lua_Integer position = luaL_optinteger(L, 2, size);
    if (position != size)
        // Lua 5.4 names the table (#1) in this error, not the position.
        luaL_argcheck(L, static_cast<lua_Unsigned>(position) - 1u <= static_cast<lua_Unsigned>(size), 1,
                      "position out of bounds");
    // Position size + 1 is allowed; its difference of -1 would become an enormous unsigned charge.
    if (position < size) Charge(L, static_cast<lua_Unsigned>(size - position));
    // The removed value stays on the stack beneath the balanced get and set pairs and ends up as
    // the result.
    lua_geti(L, 1, position);
    for (; position < size; ++position) {
        lua_geti(L, 1, position + 1);
        lua_seti(L, 1, position);
    }
    lua_pushnil(L);
    lua_seti(L, 1, position);
    return 1;
}

int LuaTableEdits::Move(lua_State* L) {
    const lua_Integer first = luaL_checkinteger(L, 2);
    const lua_Integer last = luaL_checkinteger(L, 3);
    const lua_Integer to = luaL_checkinteger(L, 4);
    const int target = !lua_isnoneornil(L, 5) ? 5 : 1;
    RequireTable(L, 1, ReadUse);
    RequireTable(L, target, WriteUse);
    if (last >= first) {
        // Keeps the count below from overflowing; a first above 0 cannot make it do so.
        luaL_argcheck(L, first > 0 || last < LUA_MAXINTEGER + first, 3, "too many elements to move");
        const lua_Integer n = last - first + 1;
        luaL_argcheck(L, to <= LUA_MAXINTEGER - n + 1, 4, "destination wrap around");
        Charge(L, static_cast<lua_Unsigned>(n));
        // Upward copying is right unless the target range starts inside the source range of the
        // same table. Moving 1..3 to 2 upward would overwrite element 2 before reading it, so that
        // case copies 3 to 4, 2 to 3, then 1 to 2.
        if (to > last || to <= first || (target != 1 && !lua_compare(L, 1, target, LUA_OPEQ))) {
            for (lua_Integer i = 0; i < n; ++i) {
                lua_geti(L, 1, first + i);
                lua_seti(L, target, to + i);
            }
        } else {
            for (lua_Integer i = n - 1; i >= 0; --i) {
                lua_geti(L, 1, first + i);
                lua_seti(L, target, to + i);
            }
        }
    }
    lua_pushvalue(L, target);
    return 1;
}

} // namespace Veltor

#pragma once

// How many values of the scripts the engine holds on to: the slots of the
// runtime's reference table that hold a value rather than the link of a
// free slot. A test compares it before and after a callback has run to see
// that every function and value was let go of.

#include "Veltor.Game/Scripting/LuaRuntime.h"

#include <lua.hpp>

#include <cstdint>

namespace Veltor::Common::Testing {

inline int32_t HeldScriptReferences(LuaRuntime& runtime) {
    lua_State* L = runtime.State();
    int32_t held = 0;
    lua_pushnil(L);
    while (lua_next(L, LUA_REGISTRYINDEX) != 0) {
        if (lua_isinteger(L, -2) && lua_type(L, -1) != LUA_TNUMBER) ++held;
        lua_pop(L, 1);
    }
    return held;
}

} // namespace Veltor::Common::Testing

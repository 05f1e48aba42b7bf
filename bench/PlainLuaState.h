#pragma once

// A plain Lua state with the standard libraries, the reference the script
// benchmarks measure the engine's runtime against.

#include <lua.hpp>

namespace VeltorBench {

class PlainLuaState {
public:
    PlainLuaState() : state_(luaL_newstate()) { luaL_openlibs(state_); }
    ~PlainLuaState() { lua_close(state_); }
    PlainLuaState(const PlainLuaState&) = delete;
    PlainLuaState& operator=(const PlainLuaState&) = delete;

    lua_State* State() const noexcept { return state_; }

    // Runs the chunk and gives its first result as an integer.
    lua_Integer Run(const char* chunk) {
        luaL_loadstring(state_, chunk);
        lua_pcall(state_, 0, 1, 0);
        lua_Integer result = lua_tointeger(state_, -1);
        lua_pop(state_, 1);
        return result;
    }

private:
    lua_State* state_;
};

} // namespace VeltorBench

#include "Veltor.Game/Scripting/LuaRuntime.h"

#include "Veltor.Game/Scripting/EngineScriptTypes.h"
#include "Veltor.Game/Scripting/LuaStringPatterns.h"
#include "Veltor.Game/Scripting/LuaTableEdits.h"
#include "Veltor.Game/Scripting/LuaTableSort.h"
#include "Veltor.Game/Scripting/ScriptError.h"
#include "Veltor.Game/Scripting/ScriptHostType.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Text/InvariantText.h"

#include <fmt/format.h>
#include <lua.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <new>
#include <vector>

namespace Veltor {

// Everything that runs inside the state, as plain functions that Lua calls.
// An engine error must never unwind through Lua's own frames (it is C and
// raises its errors with longjmp), so each function Lua calls runs its body
// under Guard, which turns an exception into a Lua error value after every
// C++ object of the body is gone. Engine code touches tables only through
// raw access, and the state's allocator never fails outside script code, so
// no Lua error can jump over engine frames either.
struct LuaRuntimeAccess {
    static constexpr int HookStep = 1000;

    static char hostMarkerKey;
    static char metatablesKey;
    static char errorMetaKey;
    static char callbackMetaKey;
    static char orderedKeysKey;  // weak: table -> its keys in traversal order
    static char keyPositionsKey; // weak: table -> key -> position in that order
    static char walkStartKey;    // weak: table -> the first position a walk from nil may find live
    static char addedKeysKey;    // weak: table -> keys added since its order was made, in the shared order
    static char walkedMark;      // in a list of added keys: a walk has used it
    static char walkTrackerKey;  // the metatable that tells a table's walk caches of new keys
    static char wrappersKey;     // weak values: engine object -> its one wrapper
    static char plainFormatKey;  // string.format as Lua made it
    static char plainRandomSeedKey;

    // Every userdata of the state is one of these boxes, and each starts
    // with its creation number (see CreationNumber).
    struct HostBox {
        uint64_t Number;
        std::shared_ptr<HostObject> Host;
    };
    struct CallbackBox {
        uint64_t Number;
        LuaRuntime::Callback Function;
    };
    struct ErrorBox {
        uint64_t Number;
        std::exception_ptr Error;
    };

    static LuaRuntime& RuntimeOf(lua_State* L) {
        void* userData = nullptr;
        lua_getallocf(L, &userData);
        return *static_cast<LuaRuntime*>(userData);
    }

    static void PushErrorObject(lua_State* L, std::exception_ptr error) {
        void* memory = lua_newuserdatauv(L, sizeof(ErrorBox), 0);
        new (memory) ErrorBox{++RuntimeOf(L).creations_, std::move(error)};
        lua_rawgetp(L, LUA_REGISTRYINDEX, &errorMetaKey);
        lua_setmetatable(L, -2);
    }

    template <int (*Body)(lua_State*, LuaRuntime&)>
    static int Guard(lua_State* L) {
        LuaRuntime& runtime = RuntimeOf(L);
        int results = -1;
        bool wasInScript = runtime.inScript_;
        runtime.inScript_ = false;
        try {
            results = Body(L, runtime);
        } catch (...) {
            PushErrorObject(L, std::current_exception());
        }
        runtime.inScript_ = wasInScript;
        if (results >= 0 && runtime.entryDepth_ > 0 && runtime.OverMemoryLimit()) {
            // What the body allocated is granted; the script gets the error
            // now that no engine frame is left to jump over.
            lua_gc(L, LUA_GCCOLLECT);
            if (runtime.OverMemoryLimit()) {
                lua_settop(L, 0);
                PushErrorObject(L, std::make_exception_ptr(ScriptError(runtime.MemoryErrorText())));
                results = -1;
            }
        }
        if (results < 0) return lua_error(L);
        return results;
    }

    static void Hook(lua_State* L, lua_Debug*) { Spend(L, HookStep); }

    static void Spend(lua_State* L, int64_t instructions) {
        if (!Deduct(L, instructions)) return;
        luaL_error(L, "%s", RuntimeOf(L).BudgetErrorText().c_str());
    }

    // Takes the instructions and the allocations not yet charged off the
    // budget; true once it is spent.
    static bool Deduct(lua_State* L, int64_t instructions) {
        LuaRuntime& runtime = RuntimeOf(L);
        if (runtime.budgetExhausted_) return true;
        const std::size_t allocated = runtime.allocatedInCall_ / LuaRuntime::AllocationBytesPerInstruction;
        runtime.allocatedInCall_ %= LuaRuntime::AllocationBytesPerInstruction;
        runtime.instructionsLeft_ -= instructions + static_cast<int64_t>(allocated);
        if (runtime.instructionsLeft_ > 0) return false;
        runtime.budgetExhausted_ = true;
        // From now on every instruction fails, so a script cannot catch the
        // error and carry on.
        lua_sethook(L, &Hook, LUA_MASKCOUNT, 1);
        return true;
    }

    // math.randomseed (x [, y]): Lua's own, given the seed; the values it
    // returns are dropped, and a call without a seed is an argument error.
    static int SeededRandomSeed(lua_State* L) {
        const lua_Integer high = luaL_checkinteger(L, 1);
        const lua_Integer low = luaL_optinteger(L, 2, 0);
        lua_rawgetp(L, LUA_REGISTRYINDEX, &plainRandomSeedKey);
        lua_pushinteger(L, high);
        lua_pushinteger(L, low);
        lua_call(L, 2, 0);
        return 0;
    }

    static int MessageHandler(lua_State* L) {
        if (lua_type(L, 1) == LUA_TSTRING) luaL_traceback(L, L, lua_tostring(L, 1), 1);
        return 1;
    }

    static HostObject* HostAt(lua_State* L, int index) {
        auto* box = static_cast<HostBox*>(lua_touserdata(L, index));
        return box == nullptr ? nullptr : box->Host.get();
    }

    static bool IsHost(lua_State* L, int index) {
        if (lua_type(L, index) != LUA_TUSERDATA || !lua_getmetatable(L, index)) return false;
        lua_rawgetp(L, -1, &hostMarkerKey);
        bool host = lua_toboolean(L, -1) != 0;
        lua_pop(L, 2);
        return host;
    }

    static const ScriptHostType* TypeUpvalue(lua_State* L) {
        return static_cast<const ScriptHostType*>(lua_touserdata(L, lua_upvalueindex(1)));
    }

    static int HostGc(lua_State* L) {
        static_cast<HostBox*>(lua_touserdata(L, 1))->~HostBox();
        return 0;
    }
    static int CallbackGc(lua_State* L) {
        static_cast<CallbackBox*>(lua_touserdata(L, 1))->~CallbackBox();
        return 0;
    }
    static int ErrorGc(lua_State* L) {
        static_cast<ErrorBox*>(lua_touserdata(L, 1))->~ErrorBox();
        return 0;
    }

    static int ErrorText(lua_State* L, LuaRuntime&) {
        auto* box = static_cast<ErrorBox*>(lua_touserdata(L, 1));
        try {
            std::rethrow_exception(box->Error);
        } catch (const std::exception& e) {
            lua_pushstring(L, e.what());
        } catch (...) {
            lua_pushstring(L, "unknown engine error");
        }
        return 1;
    }

    static int HostIndex(lua_State* L, LuaRuntime& runtime) {
        const ScriptHostType* type = TypeUpvalue(L);
        ScriptValue key = runtime.At(2);
        runtime.Push(type->Index(runtime, *HostAt(L, 1), key));
        return 1;
    }
    static int HostNewIndex(lua_State* L, LuaRuntime& runtime) {
        const ScriptHostType* type = TypeUpvalue(L);
        ScriptValue key = runtime.At(2);
        ScriptValue value = runtime.At(3);
        type->NewIndex(runtime, *HostAt(L, 1), key, value);
        return 0;
    }
    template <ScriptHostType::Binary ScriptHostType::*Op>
    static int HostBinary(lua_State* L, LuaRuntime& runtime) {
        const ScriptHostType* type = TypeUpvalue(L);
        ScriptValue left = runtime.At(1);
        ScriptValue right = runtime.At(2);
        runtime.Push((type->*Op)(runtime, left, right));
        return 1;
    }
    static int HostNegate(lua_State* L, LuaRuntime& runtime) {
        runtime.Push(TypeUpvalue(L)->Negate(runtime, *HostAt(L, 1)));
        return 1;
    }
    static int HostText(lua_State* L, LuaRuntime&) {
        const ScriptHostType* type = TypeUpvalue(L);
        HostObject* host = HostAt(L, 1);
        std::string text = type != nullptr && type->Text ? type->Text(*host)
                                                         : (type != nullptr ? type->Name : std::string("host object"));
        lua_pushlstring(L, text.data(), text.size());
        return 1;
    }
    static int HostSameObject(lua_State* L, LuaRuntime&) {
        HostObject* a = IsHost(L, 1) ? HostAt(L, 1) : nullptr;
        HostObject* b = IsHost(L, 2) ? HostAt(L, 2) : nullptr;
        lua_pushboolean(L, a != nullptr && b != nullptr && a->Pointer != nullptr && a->Pointer == b->Pointer);
        return 1;
    }

    static int CallbackBody(lua_State* L, LuaRuntime& runtime) {
        auto* box = static_cast<CallbackBox*>(lua_touserdata(L, lua_upvalueindex(1)));
        int count = lua_gettop(L);
        std::vector<ScriptValue> arguments;
        arguments.reserve(static_cast<std::size_t>(count));
        for (int i = 1; i <= count; ++i) arguments.push_back(runtime.At(i));
        std::vector<ScriptValue> results = box->Function(runtime, arguments);
        lua_settop(L, 0);
        if (!lua_checkstack(L, static_cast<int>(results.size()) + 1))
            throw ScriptError("An engine function returned too many values.");
        for (const ScriptValue& r : results) runtime.Push(r);
        return static_cast<int>(results.size());
    }

    // Table traversal in an order every peer shares. Lua hashes strings with
    // a seed that each state draws from addresses and the clock, and the
    // seed decides the order of its own next and pairs; scripts that walk a
    // table and act on what they find would then act in a different order on
    // each peer. The scripts' next and pairs walk booleans (false first),
    // then numbers in ascending order, then strings in byte order, then the
    // library's own functions by name, then tables, functions and engine
    // object wrappers by creation number. The state's own order (addresses)
    // is left only for kinds scripts cannot make.
    struct KeyRank {
        uint64_t Prefix = 0; // a string's first 8 bytes, big-endian, zero-padded
        const char* Text = nullptr;
        std::size_t Length = 0;
        lua_Integer Integer = 0;
        lua_Number Number = 0;
        uint64_t Creation = 0;
        const void* Address = nullptr;
        int32_t Raw = 0; // position in the state's own order
        uint8_t Rank = 0;
        uint8_t SubRank = 0; // of other kinds: 0 builtin function, 1 numbered object, 2 anything else
        bool IsInteger = false;
    };

    // The number a table, function or wrapper got when it was made: the
    // allocator writes it in front of every new table and closure block, and
    // each userdata box carries its own. 0 for a builtin C function (no
    // block) and for values that are not objects.
    static uint64_t CreationNumber(lua_State* L, int index) {
        switch (lua_type(L, index)) {
        case LUA_TTABLE: return BlockNumber(lua_topointer(L, index));
        case LUA_TFUNCTION:
            if (IsBuiltinFunction(L, index)) return 0;
            return BlockNumber(lua_topointer(L, index));
        case LUA_TUSERDATA: return *static_cast<const uint64_t*>(lua_touserdata(L, index));
        default: return 0;
        }
    }
    static uint64_t BlockNumber(const void* block) {
        uint64_t number = 0;
        std::memcpy(&number, static_cast<const char*>(block) - LuaRuntime::BlockHeader, sizeof number);
        return number;
    }
    // A C function without upvalues: Lua keeps it as a bare pointer.
    static bool IsBuiltinFunction(lua_State* L, int index) {
        if (!lua_iscfunction(L, index)) return false;
        if (lua_getupvalue(L, index, 1) == nullptr) return true;
        lua_pop(L, 1);
        return false;
    }
    static const char* BuiltinName(lua_State* L, int index) {
        const auto& names = RuntimeOf(L).builtinNames_;
        auto found = names.find(reinterpret_cast<const void*>(lua_tocfunction(L, index)));
        return found == names.end() ? "" : found->second.c_str();
    }

    static uint64_t TextPrefix(const char* text, std::size_t length) noexcept {
        uint64_t prefix = 0;
        for (std::size_t i = 0; i < 8; ++i)
            prefix = (prefix << 8) | (i < length ? static_cast<unsigned char>(text[i]) : 0u);
        return prefix;
    }

    // A total order: keys are distinct, and keys of other kinds keep the
    // state's order, so std::sort gives one result on every library.
    static bool KeyBefore(const KeyRank& a, const KeyRank& b) noexcept {
        if (a.Rank != b.Rank) return a.Rank < b.Rank;
        switch (a.Rank) {
        case 0: return a.Integer < b.Integer;
        case 1:
            if (a.IsInteger && b.IsInteger) return a.Integer < b.Integer;
            {
                lua_Number x = a.IsInteger ? static_cast<lua_Number>(a.Integer) : a.Number;
                lua_Number y = b.IsInteger ? static_cast<lua_Number>(b.Integer) : b.Number;
                if (x != y) return x < y;
                // A large integer and the float nearest to it: the integer first.
                return a.IsInteger && !b.IsInteger;
            }
        case 2: {
            if (a.Prefix != b.Prefix) return a.Prefix < b.Prefix;
            std::size_t common = std::min(a.Length, b.Length);
            if (common > 8) {
                int c = std::memcmp(a.Text + 8, b.Text + 8, common - 8);
                if (c != 0) return c < 0;
            }
            return a.Length < b.Length;
        }
        default:
            if (a.SubRank != b.SubRank) return a.SubRank < b.SubRank;
            if (a.SubRank == 0) {
                int c = std::strcmp(a.Text, b.Text);
                if (c != 0) return c < 0;
                return std::less<const void*>()(a.Address, b.Address);
            }
            if (a.SubRank == 1) return a.Creation < b.Creation;
            return a.Raw < b.Raw;
        }
    }

    // The rank of the key at `index` (its Raw left as it is). The rank
    // points into a string key, which must stay alive while it is used.
    static void RankOf(lua_State* L, int index, KeyRank& r) {
        index = lua_absindex(L, index);
        switch (lua_type(L, index)) {
        case LUA_TBOOLEAN:
            r.Rank = 0;
            r.Integer = lua_toboolean(L, index);
            break;
        case LUA_TNUMBER:
            r.Rank = 1;
            r.IsInteger = lua_isinteger(L, index) != 0;
            if (r.IsInteger)
                r.Integer = lua_tointeger(L, index);
            else
                r.Number = lua_tonumber(L, index);
            break;
        case LUA_TSTRING:
            r.Rank = 2;
            r.Text = lua_tolstring(L, index, &r.Length); // a string already: no conversion, no allocation
            r.Prefix = TextPrefix(r.Text, r.Length);
            break;
        default:
            r.Rank = 3;
            if (lua_type(L, index) == LUA_TFUNCTION && IsBuiltinFunction(L, index)) {
                r.SubRank = 0;
                r.Text = BuiltinName(L, index);
                r.Address = reinterpret_cast<const void*>(lua_tocfunction(L, index));
            } else if ((r.Creation = CreationNumber(L, index)) != 0) {
                r.SubRank = 1;
            } else {
                r.SubRank = 2;
            }
            break;
        }
    }

    // A sort of n keys: n steps for each halving.
    static int64_t WalkCost(int n) {
        int64_t levels = 1;
        for (int rest = n; rest > 1; rest /= 2) ++levels;
        return static_cast<int64_t>(n) * levels;
    }

    // Pushes a new table holding the keys of the table at `index` at 1..n in
    // the shared order, and returns n. Every allocation goes through the
    // state, under the scripts' memory limit when a script asked, and no
    // engine object with a destructor is alive across a call that could
    // raise a Lua error, so a memory error may unwind from anywhere here.
    static int PushOrderedKeys(lua_State* L, int index) {
        index = lua_absindex(L, index);
        int n = 0;
        lua_pushnil(L);
        while (lua_next(L, index) != 0) {
            lua_pop(L, 1);
            ++n;
        }
        // The keys go in in the state's order first; the table keeps them
        // (and so every string) alive while the ranks point into them.
        // Lua code asked (engine callers charge for themselves, see Entries):
        // the sort below is work the instruction count does not see.
        if (RuntimeOf(L).inScript_) LuaRuntime::ChargeInstructions(L, WalkCost(n));
        lua_createtable(L, n, 0);
        int ordered = lua_gettop(L);
        auto* ranks = static_cast<KeyRank*>(lua_newuserdatauv(L, sizeof(KeyRank) * static_cast<std::size_t>(n), 0));
        int i = 0;
        lua_pushnil(L);
        while (lua_next(L, index) != 0) {
            lua_pop(L, 1);
            KeyRank& r = ranks[i];
            r = KeyRank{};
            r.Raw = ++i;
            RankOf(L, -1, r);
            lua_pushvalue(L, -1);
            lua_rawseti(L, ordered, i); // within the array part made above: no allocation
        }
        std::sort(ranks, ranks + n, &KeyBefore);
        // Position j takes the key that was at ranks[j - 1].Raw: follow each
        // cycle of that permutation once, marking done positions by sign.
        for (int start = 1; start <= n; ++start) {
            if (ranks[start - 1].Raw < 0) continue;
            lua_rawgeti(L, ordered, start);
            int j = start;
            while (true) {
                int from = ranks[j - 1].Raw;
                ranks[j - 1].Raw = -from;
                if (from == start) {
                    lua_rawseti(L, ordered, j); // the saved first key
                    break;
                }
                lua_rawgeti(L, ordered, from);
                lua_rawseti(L, ordered, j);
                j = from;
            }
        }
        lua_pop(L, 1); // the ranks
        return n;
    }

    // Finds the first key at a position after `after` in the ordered keys at
    // `keys` whose value in the table at `table` is not nil; pushes key and
    // value and returns the position, or pushes nothing and returns 0.
    // Each key passed over is a step of the walk the budget sees.
    static lua_Integer PushNextFrom(lua_State* L, int table, int keys, lua_Integer after) {
        lua_Integer count = static_cast<lua_Integer>(lua_rawlen(L, keys));
        lua_Integer i = after + 1;
        for (; i <= count; ++i) {
            lua_rawgeti(L, keys, i);
            lua_pushvalue(L, -1);
            if (lua_rawget(L, table) != LUA_TNIL) break;
            lua_pop(L, 2);
        }
        if (i - after > 1) LuaRuntime::ChargeInstructions(L, i - after - 1);
        return i <= count ? i : 0;
    }

    // The step function of pairs: upvalues table, ordered keys, position.
    static int PairsStep(lua_State* L) {
        int table = lua_upvalueindex(1);
        int keys = lua_upvalueindex(2);
        lua_Integer position = PushNextFrom(L, table, keys, lua_tointeger(L, lua_upvalueindex(3)));
        if (position == 0) {
            lua_pushinteger(L, static_cast<lua_Integer>(lua_rawlen(L, keys)));
            lua_replace(L, lua_upvalueindex(3));
            // As at the end of a walk by next: the order goes, unless a
            // later walk has made a new one.
            lua_settop(L, 0);
            lua_pushvalue(L, table);
            if (PushCached(L, &orderedKeysKey) == LUA_TTABLE && lua_rawequal(L, -1, keys)) DropOrder(L, 1);
            lua_pushnil(L);
            return 1;
        }
        lua_pushinteger(L, position);
        lua_replace(L, lua_upvalueindex(3));
        return 2;
    }

    // pairs (t): a step function over a snapshot of t's keys in the shared
    // order: the order a walk from nil keeps while no key is added, so
    // that restarting a walk costs no new sort. Keys added during the walk
    // are not visited and removed ones are skipped, which is within what
    // Lua promises of a walk.
    // Both walks are plain Lua functions: they hold no engine objects, so
    // their errors (a bad argument, memory) are ordinary Lua errors.
    static int OrderedPairs(lua_State* L) {
        luaL_checktype(L, 1, LUA_TTABLE);
        lua_settop(L, 1);
        lua_pushvalue(L, 1);
        lua_Integer start = 0;
        if (IsTracked(L, 1) && PushCached(L, &orderedKeysKey) == LUA_TTABLE) {
            // The snapshot holds the keys added since the order was made.
            if (PushCached(L, &addedKeysKey) == LUA_TTABLE) {
                lua_settop(L, 2);
                MergeAdded(L);
                PushCached(L, &orderedKeysKey);
            } else {
                lua_pop(L, 1);
            }
            PushCached(L, &walkStartKey);
            start = lua_tointeger(L, -1) - 1;
            lua_pop(L, 1);
        } else {
            lua_settop(L, 2);
            CacheOrder(L, false); // 3: keys, 4: nil
            lua_pop(L, 1);
        }
        lua_pushinteger(L, start);
        lua_pushcclosure(L, &PairsStep, 3);
        lua_pushvalue(L, 1);
        lua_pushnil(L);
        return 3;
    }

    // A walk from nil must see keys added since the last one, and Lua tells
    // a table of nothing but its __newindex: the first assignment to an
    // absent key. So a table without a metatable of its own carries the
    // tracker while its order is cached; the tracker drops the cache and
    // itself at the first new key, and the scripts never see it (see
    // HiddenGetMetatable). Tables with a metatable are sorted afresh at
    // each walk from nil.
    static bool IsTracked(lua_State* L, int table) {
        if (!lua_getmetatable(L, table)) return false;
        lua_rawgetp(L, LUA_REGISTRYINDEX, &walkTrackerKey);
        const bool tracked = lua_rawequal(L, -1, -2) != 0;
        lua_pop(L, 2);
        return tracked;
    }

    // Forgets the cached order of the table at `table` and takes its
    // tracker off. Raises no error and allocates nothing.
    static void DropOrder(lua_State* L, int table) {
        table = lua_absindex(L, table);
        for (char* key : {&orderedKeysKey, &keyPositionsKey, &walkStartKey, &addedKeysKey}) {
            lua_rawgetp(L, LUA_REGISTRYINDEX, key);
            lua_pushvalue(L, table);
            lua_pushnil(L);
            lua_rawset(L, -3);
            lua_pop(L, 1);
        }
        if (IsTracked(L, table)) {
            lua_pushnil(L);
            lua_setmetatable(L, table);
        }
    }

    static int RawSetFirst(lua_State* L) {
        lua_rawset(L, 1);
        return 0;
    }

    // The tracker's __newindex (t, k, v).
    static int TrackedInsert(lua_State* L) {
        lua_settop(L, 3);
        if (lua_isnil(L, 2) || (lua_type(L, 2) == LUA_TNUMBER && lua_tonumber(L, 2) != lua_tonumber(L, 2))) {
            // A key no table takes: Lua's own error, with the script's
            // position, as an assignment without the tracker gives it.
            lua_pushcfunction(L, &RawSetFirst);
            lua_insert(L, 1);
            const int status = lua_pcall(L, 3, 0, 0);
            if (status == LUA_OK) return 0;
            if (status == LUA_ERRRUN && lua_type(L, -1) == LUA_TSTRING) {
                luaL_where(L, 1);
                lua_insert(L, -2);
                lua_concat(L, 2);
            }
            return lua_error(L);
        }
        if (!GrowOrder(L)) DropOrder(L, 1);
        lua_settop(L, 3);
        lua_rawset(L, 1);
        return 0;
    }

    // getmetatable and setmetatable as Lua has them, for a tracked table as
    // if it had none.
    static int HiddenGetMetatable(lua_State* L) {
        luaL_checkany(L, 1);
        if (lua_type(L, 1) == LUA_TTABLE && IsTracked(L, 1)) {
            lua_pushnil(L);
            return 1;
        }
        if (!lua_getmetatable(L, 1)) {
            lua_pushnil(L);
            return 1;
        }
        luaL_getmetafield(L, 1, "__metatable");
        return 1;
    }
    static int HiddenSetMetatable(lua_State* L) {
        const int type = lua_type(L, 2);
        luaL_checktype(L, 1, LUA_TTABLE);
        luaL_argexpected(L, type == LUA_TNIL || type == LUA_TTABLE, 2, "nil or table");
        if (luaL_getmetafield(L, 1, "__metatable") != LUA_TNIL)
            return luaL_error(L, "cannot change a protected metatable");
        DropOrder(L, 1);
        lua_settop(L, 2);
        lua_setmetatable(L, 1);
        return 1;
    }
    // rawset passes by __newindex.
    static int TrackedRawSet(lua_State* L) {
        luaL_checktype(L, 1, LUA_TTABLE);
        luaL_checkany(L, 2);
        luaL_checkany(L, 3);
        lua_settop(L, 3);
        if (IsTracked(L, 1)) DropOrder(L, 1);
        lua_rawset(L, 1);
        return 1;
    }

    // Pushes a new table of each key of the n ordered keys at `keys` to its position.
    static void PushPositionsOf(lua_State* L, int keys, lua_Integer n) {
        keys = lua_absindex(L, keys);
        lua_createtable(L, 0, static_cast<int>(std::min<lua_Integer>(n, INT32_MAX)));
        const int positions = lua_gettop(L);
        for (lua_Integer i = 1; i <= n; ++i) {
            lua_rawgeti(L, keys, i);
            lua_pushinteger(L, i);
            lua_rawset(L, positions);
        }
    }

    // Pushes the positions of the cached order of the table at 1, which has
    // one; made from the order where a walk by pairs left them out.
    static void PushPositions(lua_State* L) {
        if (PushCached(L, &keyPositionsKey) == LUA_TTABLE) return;
        lua_pop(L, 1);
        PushCached(L, &orderedKeysKey);
        PushPositionsOf(L, -1, static_cast<lua_Integer>(lua_rawlen(L, -1)));
        SetCached(L, &keyPositionsKey, -1);
        lua_remove(L, -2);
    }

    // Stores a fresh order of the table at 1 in the caches and leaves the
    // ordered keys and the positions on the stack.
    static void CacheOrder(lua_State* L, bool withPositions = true) {
        int n = PushOrderedKeys(L, 1);
        int keys = lua_gettop(L);
        if (withPositions) {
            PushPositionsOf(L, keys, n);
        } else {
            lua_pushnil(L); // made when a walk by next needs them
        }
        int positions = lua_gettop(L);
        lua_rawgetp(L, LUA_REGISTRYINDEX, &orderedKeysKey);
        lua_pushvalue(L, 1);
        lua_pushvalue(L, keys);
        lua_rawset(L, -3);
        lua_pop(L, 1);
        lua_rawgetp(L, LUA_REGISTRYINDEX, &keyPositionsKey);
        lua_pushvalue(L, 1);
        lua_pushvalue(L, positions);
        lua_rawset(L, -3);
        lua_pop(L, 1);
        lua_rawgetp(L, LUA_REGISTRYINDEX, &walkStartKey);
        lua_pushvalue(L, 1);
        lua_pushinteger(L, 1);
        lua_rawset(L, -3);
        lua_pop(L, 1);
        lua_rawgetp(L, LUA_REGISTRYINDEX, &addedKeysKey);
        lua_pushvalue(L, 1);
        lua_pushnil(L);
        lua_rawset(L, -3);
        lua_pop(L, 1);
        if (!lua_getmetatable(L, 1)) {
            lua_rawgetp(L, LUA_REGISTRYINDEX, &walkTrackerKey);
            lua_setmetatable(L, 1);
        } else {
            lua_pop(L, 1);
        }
    }

    // Pushes the cached value of the table at 1 under `cacheKey`.
    static int PushCached(lua_State* L, char* cacheKey) {
        lua_rawgetp(L, LUA_REGISTRYINDEX, cacheKey);
        lua_pushvalue(L, 1);
        const int type = lua_rawget(L, -2);
        lua_remove(L, -2);
        return type;
    }

    static void SetCached(lua_State* L, char* cacheKey, int value) {
        value = lua_absindex(L, value);
        lua_rawgetp(L, LUA_REGISTRYINDEX, cacheKey);
        lua_pushvalue(L, 1);
        lua_pushvalue(L, value);
        lua_rawset(L, -3);
        lua_pop(L, 1);
    }

    // Whether the key at `a` comes before the key at `b` in the shared order.
    static bool Before(lua_State* L, int a, int b) {
        KeyRank x{};
        KeyRank y{};
        RankOf(L, a, x);
        RankOf(L, b, y);
        return KeyBefore(x, y);
    }

    // The first position in keys[1 .. count] (the ordered keys at `keys`)
    // whose key comes after the key at `key`; count + 1 when none does.
    static lua_Integer UpperBound(lua_State* L, int keys, lua_Integer count, int key) {
        keys = lua_absindex(L, keys);
        key = lua_absindex(L, key);
        lua_Integer low = 1;
        lua_Integer high = count + 1;
        int64_t steps = 0;
        while (low < high) {
            const lua_Integer middle = low + (high - low) / 2;
            lua_rawgeti(L, keys, middle);
            if (Before(L, key, -1))
                high = middle;
            else
                low = middle + 1;
            lua_pop(L, 1);
            ++steps;
        }
        LuaRuntime::ChargeInstructions(L, steps);
        return low;
    }

    // Keys added to a walked table wait in a short ordered list of their
    // own beside its order, which takes them in one merge once the list is
    // about twice the square root of the order's length: a walk then costs
    // no sort while keys come and go, and an added key no more than a walk
    // of that list.
    static lua_Integer MergeThreshold(lua_Integer n) {
        lua_Integer root = 0;
        while (root * root < n) ++root;
        return std::max<lua_Integer>(16, 2 * root);
    }

    // Moves the key at `from` (a list's position) to the stack slot `slot`
    // when it is still in the table at 1, else the first such key after it;
    // false when the list at `list` has none left.
    static bool NextLiveInto(lua_State* L, int list, lua_Integer& from, lua_Integer count, int slot) {
        for (; from <= count; ++from) {
            lua_rawgeti(L, list, from);
            lua_pushvalue(L, -1);
            if (lua_rawget(L, 1) != LUA_TNIL) {
                lua_pop(L, 1);
                lua_replace(L, slot);
                ++from;
                return true;
            }
            lua_pop(L, 2);
        }
        return false;
    }

    // Makes the order of the table at 1 anew from its cached order and the
    // keys added since, which are in the same order: a merge, not a sort.
    // Keys no longer in the table are left out. Leaves the stack as it was.
    static void MergeAdded(lua_State* L) {
        const int top = lua_gettop(L);
        PushCached(L, &orderedKeysKey);
        const int keys = top + 1;
        PushCached(L, &addedKeysKey);
        const int added = top + 2;
        const lua_Integer n = static_cast<lua_Integer>(lua_rawlen(L, keys));
        const lua_Integer m = lua_istable(L, added) ? static_cast<lua_Integer>(lua_rawlen(L, added)) : 0;
        LuaRuntime::ChargeInstructions(L, n + m);
        lua_createtable(L, static_cast<int>(std::min<lua_Integer>(n + m, INT32_MAX)), 0);
        const int merged = top + 3;
        lua_createtable(L, 0, static_cast<int>(std::min<lua_Integer>(n + m, INT32_MAX)));
        const int positions = top + 4;
        lua_pushnil(L);
        lua_pushnil(L);
        const int a = top + 5;
        const int b = top + 6;
        lua_Integer i = 1;
        lua_Integer j = 1;
        lua_Integer out = 0;
        bool haveA = NextLiveInto(L, keys, i, n, a);
        bool haveB = NextLiveInto(L, added, j, m, b);
        while (haveA || haveB) {
            const bool takeA = haveA && (!haveB || Before(L, a, b));
            const int slot = takeA ? a : b;
            lua_pushvalue(L, slot);
            lua_rawseti(L, merged, ++out);
            lua_pushvalue(L, slot);
            lua_pushinteger(L, out);
            lua_rawset(L, positions);
            if (takeA)
                haveA = NextLiveInto(L, keys, i, n, a);
            else
                haveB = NextLiveInto(L, added, j, m, b);
        }
        SetCached(L, &orderedKeysKey, merged);
        SetCached(L, &keyPositionsKey, positions);
        lua_pushinteger(L, 1);
        SetCached(L, &walkStartKey, -1);
        lua_pushnil(L);
        SetCached(L, &addedKeysKey, -1);
        lua_settop(L, top);
    }

    // Takes the new key at 2 of the table at 1 into its cached order; false
    // when there is none, or the key has no place of its own in the shared
    // order (the order must then be made anew).
    static bool GrowOrder(lua_State* L) {
        if (PushCached(L, &orderedKeysKey) != LUA_TTABLE) return false; // 4
        const auto n = static_cast<lua_Integer>(lua_rawlen(L, 4));
        PushPositions(L); // 5
        lua_pushvalue(L, 2);
        if (lua_rawget(L, 5) == LUA_TNUMBER) {
            // A key brought back: a walk from nil must find it again.
            const lua_Integer position = lua_tointeger(L, -1);
            PushCached(L, &walkStartKey);
            if (position < lua_tointeger(L, -1)) {
                lua_pushinteger(L, position);
                SetCached(L, &walkStartKey, -1);
            }
            return true;
        }
        lua_pop(L, 1);
        KeyRank rank{};
        RankOf(L, 2, rank);
        if (rank.Rank == 3 && rank.SubRank == 2) return false;
        if (PushCached(L, &addedKeysKey) != LUA_TTABLE) { // 6
            lua_pop(L, 1);
            lua_newtable(L);
            SetCached(L, &addedKeysKey, -1);
        }
        auto m = static_cast<lua_Integer>(lua_rawlen(L, 6));
        if (m >= MergeThreshold(n)) {
            // A table being filled with no walk since its last merge goes
            // back to plain assignments: the next walk sorts it again.
            if (lua_rawgetp(L, 6, &walkedMark) == LUA_TNIL) return false;
            lua_pop(L, 1);
            MergeAdded(L);
            lua_pop(L, 1);
            lua_newtable(L);
            SetCached(L, &addedKeysKey, -1);
            m = 0;
        }
        const lua_Integer at = UpperBound(L, 6, m, 2);
        if (at > 1) {
            lua_rawgeti(L, 6, at - 1);
            const bool listed = lua_rawequal(L, -1, 2) != 0; // added, then removed and brought back
            lua_pop(L, 1);
            if (listed) return true;
        }
        LuaRuntime::ChargeInstructions(L, m - at + 1);
        for (lua_Integer i = m; i >= at; --i) {
            lua_rawgeti(L, 6, i);
            lua_rawseti(L, 6, i + 1);
        }
        lua_pushvalue(L, 2);
        lua_rawseti(L, 6, at);
        return true;
    }

    // With the ordered keys at 3 and the added keys (or nil) at 5: pushes
    // the earlier of the first key still in the table at 1 after position
    // `after` of the order and the first from position `addedFrom` of the
    // added keys, with its value, and returns 2; or, when neither is left,
    // drops the order (the walk is over, its snapshot goes with it), pushes
    // nil and returns 1. `position` gets the order's position found, or 0.
    static int PushEarlier(lua_State* L, lua_Integer after, lua_Integer addedFrom, lua_Integer& position) {
        const int base = lua_gettop(L);
        position = PushNextFrom(L, 1, 3, after);
        lua_Integer added = 0;
        if (lua_istable(L, 5)) {
            // Walks use the keys added since the last merge: the next merge pays.
            lua_pushboolean(L, 1);
            lua_rawsetp(L, 5, &walkedMark);
            added = PushNextFrom(L, 1, 5, addedFrom - 1);
        }
        if (position == 0 && added == 0) {
            DropOrder(L, 1);
            lua_pushnil(L);
            return 1;
        }
        if (position != 0 && added != 0) {
            if (Before(L, base + 3, base + 1)) {
                lua_remove(L, base + 1);
                lua_remove(L, base + 1);
            } else {
                lua_settop(L, base + 2);
            }
        }
        return 2;
    }

    // Whether every key of the table at 1, which has a metatable of its own
    // and so no tracker, still has its place in the cached order at 3: a
    // look at each key, no sort. If so, the walk from nil starts at the
    // first of them, and 4 and 5 hold the positions and nil.
    static bool StillWhole(lua_State* L) {
        PushPositions(L); // 4
        lua_Integer first = static_cast<lua_Integer>(lua_rawlen(L, 3)) + 1;
        int64_t seen = 0;
        lua_pushnil(L);
        while (lua_next(L, 1) != 0) {
            lua_pop(L, 1);
            ++seen;
            lua_pushvalue(L, -1);
            if (lua_rawget(L, 4) != LUA_TNUMBER) {
                lua_pop(L, 2);
                LuaRuntime::ChargeInstructions(L, seen);
                return false;
            }
            first = std::min(first, lua_tointeger(L, -1));
            lua_pop(L, 1);
        }
        LuaRuntime::ChargeInstructions(L, seen);
        lua_pushinteger(L, first);
        SetCached(L, &walkStartKey, -1);
        lua_pop(L, 1);
        lua_pushnil(L); // 5: such a table has no added keys
        return true;
    }

    // next (t [, k]): the entry after k in the shared order. A walk from nil
    // sorts the keys once; while the table's tracker sees every new key, the
    // order is kept (with the keys added since beside it, see GrowOrder),
    // and a walk from nil starts where the last one found its first live
    // key: keys before it stay dead, since bringing one back is adding it.
    // A table with a metatable of its own has each of its keys looked up in
    // its order instead. The following steps find their key in the order at
    // once.
    static int OrderedNext(lua_State* L) {
        luaL_checktype(L, 1, LUA_TTABLE);
        lua_settop(L, 2);
        lua_Integer position = 0;
        if (lua_isnil(L, 2)) {
            bool usable = false;
            if (PushCached(L, &orderedKeysKey) == LUA_TTABLE) { // 3
                if (IsTracked(L, 1)) {
                    lua_pushnil(L);               // 4: a walk from nil needs no positions
                    PushCached(L, &addedKeysKey); // 5
                    usable = true;
                } else {
                    usable = StillWhole(L);
                }
            }
            if (!usable) {
                lua_settop(L, 2);
                CacheOrder(L); // 3: keys, 4: positions
                lua_pushnil(L);
            }
            PushCached(L, &walkStartKey);
            const lua_Integer start = lua_tointeger(L, -1);
            lua_pop(L, 1);
            const int results = PushEarlier(L, start - 1, 1, position);
            if (position != 0) {
                lua_pushinteger(L, position);
                SetCached(L, &walkStartKey, -1); // the table has its entry already: no allocation
                lua_pop(L, 1);
            }
            return results;
        }
        if (PushCached(L, &orderedKeysKey) == LUA_TTABLE) // 3
            PushPositions(L);                             // 4
        else
            lua_pushnil(L);
        PushCached(L, &addedKeysKey); // 5
        lua_Integer after = -1;
        lua_Integer addedFrom = 1;
        if (lua_istable(L, 4)) {
            lua_pushvalue(L, 2);
            if (lua_rawget(L, 4) == LUA_TNUMBER) after = lua_tointeger(L, -1);
            lua_pop(L, 1);
        }
        const lua_Integer m = lua_istable(L, 5) ? static_cast<lua_Integer>(lua_rawlen(L, 5)) : 0;
        if (m > 0) {
            const lua_Integer at = UpperBound(L, 5, m, 2);
            if (after >= 0) {
                addedFrom = at;
            } else if (at > 1) {
                lua_rawgeti(L, 5, at - 1);
                const bool listed = lua_rawequal(L, -1, 2) != 0;
                lua_pop(L, 1);
                if (listed) {
                    addedFrom = at;
                    after = UpperBound(L, 3, static_cast<lua_Integer>(lua_rawlen(L, 3)), 2) - 1;
                }
            }
        }
        if (after < 0) {
            lua_settop(L, 2);
            CacheOrder(L);
            lua_pushnil(L);
            lua_pushvalue(L, 2);
            const bool found = lua_rawget(L, 4) == LUA_TNUMBER;
            if (found) after = lua_tointeger(L, -1);
            lua_pop(L, 1);
            if (!found) return luaL_error(L, "invalid key to 'next'");
            addedFrom = 1;
        }
        return PushEarlier(L, after, addedFrom, position);
    }

    // Pushes the text tostring shows for a table, function or wrapper without
    // a __tostring of its own: its kind and creation number, or a builtin
    // function's name, where Lua would show an address. Returns false (and
    // pushes nothing) for other values.
    static bool PushObjectText(lua_State* L, int index) {
        int type = lua_type(L, index);
        if (type != LUA_TTABLE && type != LUA_TFUNCTION && type != LUA_TUSERDATA) return false;
        if (luaL_getmetafield(L, index, "__tostring") != LUA_TNIL) {
            lua_pop(L, 1);
            return false;
        }
        if (type == LUA_TFUNCTION && IsBuiltinFunction(L, index)) {
            lua_pushfstring(L, "builtin: %s", BuiltinName(L, index));
            return true;
        }
        const char* kind = luaL_typename(L, index);
        int nameType = luaL_getmetafield(L, index, "__name");
        if (nameType == LUA_TSTRING) kind = lua_tostring(L, -1);
        lua_pushfstring(L, "%s: #%I", kind, static_cast<lua_Integer>(CreationNumber(L, index)));
        if (nameType != LUA_TNIL) lua_remove(L, -2);
        return true;
    }

    static int SharedToString(lua_State* L) {
        luaL_checkany(L, 1);
        if (!PushObjectText(L, 1)) luaL_tolstring(L, 1, nullptr);
        return 1;
    }

    // string.format with the texts of SharedToString for %s, and for %p
    // (which prints addresses): an object's text, "(null)" for the rest.
    // Lua's own format runs as a call from here, where its errors would
    // name no function ('?') and no script line; so each item is checked
    // here first, in the order and with the errors Lua's own format gives,
    // and an error of the format itself gets the script's position.
    static constexpr std::size_t MaxFormatItem = 22; // Lua's own limit on one item's text

    // Lua's check of one item's flags, width and precision; `form` holds the
    // item from '%' to its conversion.
    static void CheckFormatItem(lua_State* L, const char* form, const char* flags, bool precision) {
        const char* spec = form + 1;
        spec += std::strspn(spec, flags);
        if (*spec != '0') { // a width does not start with '0'
            for (int digits = 0; digits < 2 && *spec >= '0' && *spec <= '9'; ++digits) ++spec;
            if (*spec == '.' && precision) {
                ++spec;
                for (int digits = 0; digits < 2 && *spec >= '0' && *spec <= '9'; ++digits) ++spec;
            }
        }
        if (!((*spec >= 'a' && *spec <= 'z') || (*spec >= 'A' && *spec <= 'Z')))
            luaL_error(L, "invalid conversion specification: '%s'", form);
    }

    static int SharedFormat(lua_State* L) {
        std::size_t length = 0;
        const char* format = luaL_checklstring(L, 1, &length);
        const char* const formatEnd = format + length;
        int top = lua_gettop(L);
        luaL_Buffer out;
        luaL_buffinit(L, &out);
        int argument = 1;
        for (const char* at = format; at < formatEnd; ++at) {
            luaL_addchar(&out, *at);
            if (*at != '%') continue;
            if (at + 1 < formatEnd && at[1] == '%') {
                luaL_addchar(&out, '%');
                ++at;
                continue;
            }
            if (++argument > top) return luaL_argerror(L, argument, "no value");
            // The item runs over flags, width and precision to its conversion
            // (the text's closing zero when it ends early, as in Lua).
            const std::size_t span = std::strspn(at + 1, "-+ #0123456789.");
            if (span + 1 >= MaxFormatItem) return luaL_error(L, "invalid format string to 'format'");
            char form[MaxFormatItem + 2];
            form[0] = '%';
            std::memcpy(form + 1, at + 1, span + 1);
            form[span + 2] = '\0';
            const char* conversion = at + 1 + span;
            const bool modified = span > 0;
            char converted = *conversion;
            switch (converted) {
            case 'c':
                CheckFormatItem(L, form, "-", false);
                (void)luaL_checkinteger(L, argument);
                break;
            case 'd':
            case 'i':
                (void)luaL_checkinteger(L, argument);
                CheckFormatItem(L, form, "-+ 0", true);
                break;
            case 'u':
                (void)luaL_checkinteger(L, argument);
                CheckFormatItem(L, form, "-0", true);
                break;
            case 'o':
            case 'x':
            case 'X':
                (void)luaL_checkinteger(L, argument);
                CheckFormatItem(L, form, "-#0", true);
                break;
            case 'a':
            case 'A':
                CheckFormatItem(L, form, "-+ #0", true);
                (void)luaL_checknumber(L, argument);
                break;
            case 'e':
            case 'E':
            case 'f':
            case 'g':
            case 'G':
                (void)luaL_checknumber(L, argument);
                CheckFormatItem(L, form, "-+ #0", true);
                break;
            case 'q':
                if (modified) return luaL_error(L, "specifier '%%q' cannot have modifiers");
                if (int type = lua_type(L, argument);
                    type != LUA_TNIL && type != LUA_TBOOLEAN && type != LUA_TNUMBER && type != LUA_TSTRING)
                    return luaL_argerror(L, argument, "value has no literal form");
                break;
            case 'p':
                CheckFormatItem(L, form, "-", false);
                if (!PushObjectText(L, argument)) lua_pushliteral(L, "(null)");
                lua_replace(L, argument);
                converted = 's';
                break;
            case 's':
                if (PushObjectText(L, argument)) {
                    lua_replace(L, argument);
                } else {
                    // A __tostring runs here, so its errors carry the
                    // script's position.
                    std::size_t textLength = 0;
                    const char* text = luaL_tolstring(L, argument, &textLength);
                    if (modified && std::strlen(text) != textLength)
                        return luaL_argerror(L, argument, "string contains zeros");
                    lua_replace(L, argument);
                }
                if (modified) CheckFormatItem(L, form, "-", true);
                break;
            default: return luaL_error(L, "invalid conversion '%s' to 'format'", form);
            }
            luaL_addlstring(&out, at + 1, span);
            luaL_addchar(&out, converted);
            at = conversion;
        }
        luaL_pushresult(&out);
        lua_replace(L, 1);
        lua_pushvalue(L, lua_upvalueindex(1));
        lua_insert(L, 1);
        const int status = lua_pcall(L, top, 1, 0);
        if (status == LUA_OK) return 1;
        if (status == LUA_ERRRUN && lua_type(L, -1) == LUA_TSTRING) {
            luaL_where(L, 1);
            lua_insert(L, -2);
            lua_concat(L, 2);
        }
        return lua_error(L);
    }

    static void SetClosure(lua_State* L, const char* name, lua_CFunction f, const ScriptHostType* type) {
        lua_pushlightuserdata(L, const_cast<ScriptHostType*>(type));
        lua_pushcclosure(L, f, 1);
        lua_setfield(L, -2, name);
    }

    // Leaves the metatable of the type's wrappers on the stack (null type:
    // wrappers of objects scripts can hold but not use).
    static void PushMetatable(lua_State* L, const ScriptHostType* type) {
        lua_rawgetp(L, LUA_REGISTRYINDEX, &metatablesKey);
        if (lua_rawgetp(L, -1, type) == LUA_TTABLE) {
            lua_remove(L, -2);
            return;
        }
        lua_pop(L, 1);
        lua_createtable(L, 0, 16);
        lua_pushboolean(L, 1);
        lua_rawsetp(L, -2, &hostMarkerKey);
        lua_pushcfunction(L, &HostGc);
        lua_setfield(L, -2, "__gc");
        lua_pushboolean(L, 0);
        lua_setfield(L, -2, "__metatable");
        SetClosure(L, "__tostring", &Guard<&HostText>, type);
        if (type != nullptr) {
            lua_pushstring(L, type->Name.c_str());
            lua_setfield(L, -2, "__name");
            if (type->Index) SetClosure(L, "__index", &Guard<&HostIndex>, type);
            if (type->NewIndex) SetClosure(L, "__newindex", &Guard<&HostNewIndex>, type);
            if (type->Add) SetClosure(L, "__add", &Guard<&HostBinary<&ScriptHostType::Add>>, type);
            if (type->Subtract) SetClosure(L, "__sub", &Guard<&HostBinary<&ScriptHostType::Subtract>>, type);
            if (type->Multiply) SetClosure(L, "__mul", &Guard<&HostBinary<&ScriptHostType::Multiply>>, type);
            if (type->Divide) SetClosure(L, "__div", &Guard<&HostBinary<&ScriptHostType::Divide>>, type);
            if (type->LessThan) SetClosure(L, "__lt", &Guard<&HostBinary<&ScriptHostType::LessThan>>, type);
            if (type->LessEqual) SetClosure(L, "__le", &Guard<&HostBinary<&ScriptHostType::LessEqual>>, type);
            if (type->Negate) SetClosure(L, "__unm", &Guard<&HostNegate>, type);
        }
        if (type != nullptr && type->Equal)
            SetClosure(L, "__eq", &Guard<&HostBinary<&ScriptHostType::Equal>>, type);
        else
            SetClosure(L, "__eq", &Guard<&HostSameObject>, type);
        lua_pushvalue(L, -1);
        lua_rawsetp(L, -3, type);
        lua_remove(L, -2);
    }
};

char LuaRuntimeAccess::hostMarkerKey;
char LuaRuntimeAccess::metatablesKey;
char LuaRuntimeAccess::errorMetaKey;
char LuaRuntimeAccess::callbackMetaKey;
char LuaRuntimeAccess::orderedKeysKey;
char LuaRuntimeAccess::keyPositionsKey;
char LuaRuntimeAccess::walkStartKey;
char LuaRuntimeAccess::addedKeysKey;
char LuaRuntimeAccess::walkedMark;
char LuaRuntimeAccess::walkTrackerKey;
char LuaRuntimeAccess::wrappersKey;
char LuaRuntimeAccess::plainFormatKey;
char LuaRuntimeAccess::plainRandomSeedKey;

void* LuaRuntime::Allocate(void* userData, void* pointer, std::size_t oldSize, std::size_t newSize) noexcept {
    // Every block carries a header in front, where a new table or closure
    // keeps its creation number; Lua names the kind of a new object in the
    // old size of a call without a block.
    auto& runtime = *static_cast<LuaRuntime*>(userData);
    std::size_t old = pointer == nullptr ? 0 : oldSize;
    char* block = pointer == nullptr ? nullptr : static_cast<char*>(pointer) - BlockHeader;
    if (newSize == 0) {
        std::free(block);
        runtime.used_ -= old;
        return nullptr;
    }
    if (runtime.inScript_ && runtime.limit_ != 0 && newSize > old && runtime.used_ - old + newSize > runtime.limit_)
        return nullptr;
    if (runtime.entryDepth_ > 0 && newSize > old) runtime.allocatedInCall_ += newSize - old;
    if (newSize > SIZE_MAX - BlockHeader) return nullptr;
    auto* result = static_cast<char*>(std::realloc(block, newSize + BlockHeader));
    if (result == nullptr) return nullptr;
    if (pointer == nullptr) {
        uint64_t number = oldSize == LUA_TTABLE || oldSize == LUA_TFUNCTION ? ++runtime.creations_ : 0;
        std::memcpy(result, &number, sizeof number);
    }
    runtime.used_ = runtime.used_ - old + newSize;
    return result + BlockHeader;
}

LuaRuntime::LuaRuntime() : core_(std::make_shared<LuaRuntimeCore>()) {
    RegisterEngineScriptTypes();
    lua_State* L = lua_newstate(&LuaRuntime::Allocate, this);
    if (L == nullptr) throw InvalidOperationError("The script runtime could not be created.");
    core_->State = L;
    core_->Owner = this;
    // Only these libraries: no io, os, package, debug, coroutine or utf8.
    luaL_requiref(L, LUA_GNAME, luaopen_base, 1);
    luaL_requiref(L, LUA_STRLIBNAME, luaopen_string, 1);
    luaL_requiref(L, LUA_TABLIBNAME, luaopen_table, 1);
    luaL_requiref(L, LUA_MATHLIBNAME, luaopen_math, 1);
    lua_pop(L, 4);
    // Lua seeds math.random from the clock and an address; peers of a match
    // must draw the same numbers, so every runtime starts from one seed.
    lua_getglobal(L, LUA_MATHLIBNAME);
    lua_getfield(L, -1, "randomseed");
    lua_pushvalue(L, -1);
    lua_rawsetp(L, LUA_REGISTRYINDEX, &LuaRuntimeAccess::plainRandomSeedKey);
    lua_pushinteger(L, 0);
    if (lua_pcall(L, 1, 0, 0) != LUA_OK) lua_pop(L, 1);

    lua_pushcfunction(L, &LuaRuntimeAccess::SeededRandomSeed);
    lua_setfield(L, -2, "randomseed");
    lua_pop(L, 1);
    lua_getglobal(L, LUA_STRLIBNAME);
    LuaStringPatterns::Install(L);
    lua_pop(L, 1);

    lua_newtable(L);
    lua_rawsetp(L, LUA_REGISTRYINDEX, &LuaRuntimeAccess::metatablesKey);
    lua_createtable(L, 0, 3);
    lua_pushcfunction(L, &LuaRuntimeAccess::ErrorGc);
    lua_setfield(L, -2, "__gc");
    lua_pushcfunction(L, &LuaRuntimeAccess::Guard<&LuaRuntimeAccess::ErrorText>);
    lua_setfield(L, -2, "__tostring");
    lua_pushboolean(L, 0);
    lua_setfield(L, -2, "__metatable");
    lua_rawsetp(L, LUA_REGISTRYINDEX, &LuaRuntimeAccess::errorMetaKey);
    lua_createtable(L, 0, 2);
    lua_pushcfunction(L, &LuaRuntimeAccess::CallbackGc);
    lua_setfield(L, -2, "__gc");
    lua_pushboolean(L, 0);
    lua_setfield(L, -2, "__metatable");
    lua_rawsetp(L, LUA_REGISTRYINDEX, &LuaRuntimeAccess::callbackMetaKey);

    // The walks in the shared order, and their weak caches.
    for (char* key : {&LuaRuntimeAccess::orderedKeysKey, &LuaRuntimeAccess::keyPositionsKey,
                      &LuaRuntimeAccess::walkStartKey, &LuaRuntimeAccess::addedKeysKey}) {
        lua_newtable(L);
        lua_createtable(L, 0, 1);
        lua_pushliteral(L, "k");
        lua_setfield(L, -2, "__mode");
        lua_setmetatable(L, -2);
        lua_rawsetp(L, LUA_REGISTRYINDEX, key);
    }
    lua_pushcfunction(L, &LuaRuntimeAccess::OrderedNext);
    lua_setglobal(L, "next");
    lua_pushcfunction(L, &LuaRuntimeAccess::OrderedPairs);
    lua_setglobal(L, "pairs");
    lua_createtable(L, 0, 1);
    lua_pushcfunction(L, &LuaRuntimeAccess::TrackedInsert);
    lua_setfield(L, -2, "__newindex");
    lua_rawsetp(L, LUA_REGISTRYINDEX, &LuaRuntimeAccess::walkTrackerKey);
    lua_pushcfunction(L, &LuaRuntimeAccess::HiddenGetMetatable);
    lua_setglobal(L, "getmetatable");
    lua_pushcfunction(L, &LuaRuntimeAccess::HiddenSetMetatable);
    lua_setglobal(L, "setmetatable");
    lua_pushcfunction(L, &LuaRuntimeAccess::TrackedRawSet);
    lua_setglobal(L, "rawset");

    // One wrapper per engine object, so that a script's table keyed by an
    // entity finds it again; weak, so that the wrapper still goes when no
    // script holds it.
    lua_newtable(L);
    lua_createtable(L, 0, 1);
    lua_pushliteral(L, "v");
    lua_setfield(L, -2, "__mode");
    lua_setmetatable(L, -2);
    lua_rawsetp(L, LUA_REGISTRYINDEX, &LuaRuntimeAccess::wrappersKey);

    // Texts of objects without addresses.
    lua_pushcfunction(L, &LuaRuntimeAccess::SharedToString);
    lua_setglobal(L, "tostring");
    lua_getglobal(L, LUA_STRLIBNAME);
    lua_getfield(L, -1, "format");
    lua_pushvalue(L, -1);
    lua_rawsetp(L, LUA_REGISTRYINDEX, &LuaRuntimeAccess::plainFormatKey);
    lua_pushcclosure(L, &LuaRuntimeAccess::SharedFormat, 1);
    lua_setfield(L, -2, "format");
    lua_pop(L, 1);

    // A sort whose order of equal elements rests on the list alone.
    lua_getglobal(L, LUA_TABLIBNAME);
    lua_pushcfunction(L, &LuaTableSort::Sort);
    lua_setfield(L, -2, "sort");
    // Shifts and copies of any length, charged to the budget.
    lua_pushcfunction(L, &LuaTableEdits::Insert);
    lua_setfield(L, -2, "insert");
    lua_pushcfunction(L, &LuaTableEdits::Remove);
    lua_setfield(L, -2, "remove");
    lua_pushcfunction(L, &LuaTableEdits::Move);
    lua_setfield(L, -2, "move");
    lua_pop(L, 1);

    // The names the walks rank builtin functions by: "print", "string.format" ...
    auto nameFunctions = [&](const char* prefix) {
        lua_pushnil(L);
        while (lua_next(L, -2) != 0) {
            if (lua_type(L, -2) == LUA_TSTRING && lua_type(L, -1) == LUA_TFUNCTION &&
                LuaRuntimeAccess::IsBuiltinFunction(L, -1))
                builtinNames_.emplace(reinterpret_cast<const void*>(lua_tocfunction(L, -1)),
                                      std::string(prefix) + lua_tostring(L, -2));
            lua_pop(L, 1);
        }
    };
    lua_pushglobaltable(L);
    nameFunctions("");
    lua_pop(L, 1);
    for (const char* library : {LUA_STRLIBNAME, LUA_TABLIBNAME, LUA_MATHLIBNAME}) {
        lua_getglobal(L, library);
        nameFunctions((std::string(library) + ".").c_str());
        lua_pop(L, 1);
    }
}

LuaRuntime::~LuaRuntime() { Dispose(); }

void LuaRuntime::Dispose() noexcept {
    if (core_->State == nullptr) return;
    lua_State* L = core_->State;
    core_->State = nullptr; // values released from here on leave the state alone
    lua_close(L);
}

void LuaRuntime::RequireOpen() const {
    if (core_->State == nullptr) throw ObjectDisposedError("LuaRuntime");
}

void LuaRuntime::Push(const ScriptValue& value) {
    lua_State* L = State();
    switch (value.kind_) {
    case ScriptValueKind::Nil: lua_pushnil(L); return;
    case ScriptValueKind::Boolean: lua_pushboolean(L, value.boolean_ ? 1 : 0); return;
    case ScriptValueKind::Number:
        if (value.integer_)
            lua_pushinteger(L, static_cast<lua_Integer>(value.number_));
        else
            lua_pushnumber(L, value.number_);
        return;
    case ScriptValueKind::String: lua_pushlstring(L, value.text_.data(), value.text_.size()); return;
    default:
        if (value.core_ != core_ || value.ref_ < 0)
            throw InvalidOperationError("A script value of another script runtime cannot be used here.");
        lua_rawgeti(L, LUA_REGISTRYINDEX, value.ref_);
        return;
    }
}

ScriptValue LuaRuntime::At(int index) {
    lua_State* L = State();
    index = lua_absindex(L, index);
    ScriptValue v;
    switch (lua_type(L, index)) {
    case LUA_TNIL:
    case LUA_TNONE: return v;
    case LUA_TBOOLEAN: return ScriptValue::Boolean(lua_toboolean(L, index) != 0);
    case LUA_TNUMBER:
        if (lua_isinteger(L, index)) return ScriptValue::Integer(lua_tointeger(L, index));
        return ScriptValue::Number(lua_tonumber(L, index));
    case LUA_TSTRING: {
        std::size_t length = 0;
        const char* text = lua_tolstring(L, index, &length);
        return ScriptValue::String(std::string(text, length));
    }
    case LUA_TFUNCTION: v.kind_ = ScriptValueKind::Function; break;
    case LUA_TTABLE: v.kind_ = ScriptValueKind::Table; break;
    case LUA_TUSERDATA:
        if (LuaRuntimeAccess::IsHost(L, index)) {
            v.kind_ = ScriptValueKind::HostObject;
            v.host_ = static_cast<LuaRuntimeAccess::HostBox*>(lua_touserdata(L, index))->Host;
        } else {
            v.kind_ = ScriptValueKind::Other;
        }
        break;
    default: v.kind_ = ScriptValueKind::Other; break;
    }
    lua_pushvalue(L, index);
    v.ref_ = luaL_ref(L, LUA_REGISTRYINDEX);
    v.core_ = core_;
    return v;
}

ScriptValue LuaRuntime::GetGlobal(std::string_view name) {
    RequireOpen();
    lua_State* L = State();
    lua_pushglobaltable(L);
    lua_pushlstring(L, name.data(), name.size());
    lua_rawget(L, -2);
    ScriptValue v = At(-1);
    lua_pop(L, 2);
    return v;
}

void LuaRuntime::SetGlobal(std::string_view name, const ScriptValue& value) {
    RequireOpen();
    lua_State* L = State();
    lua_pushglobaltable(L);
    // A walk of the globals must see a name set here like one a script sets.
    if (LuaRuntimeAccess::IsTracked(L, -1)) LuaRuntimeAccess::DropOrder(L, -1);
    lua_pushlstring(L, name.data(), name.size());
    Push(value);
    lua_rawset(L, -3);
    lua_pop(L, 1);
}

namespace {
std::string KeyText(lua_State* L, int index) {
    if (lua_type(L, index) == LUA_TSTRING) {
        std::size_t length = 0;
        const char* text = lua_tolstring(L, index, &length);
        return std::string(text, length);
    }
    if (lua_isinteger(L, index)) return std::to_string(lua_tointeger(L, index));
    return InvariantText::ToText(static_cast<double>(lua_tonumber(L, index)));
}
} // namespace

std::vector<std::string> LuaRuntime::GlobalNames() {
    RequireOpen();
    lua_State* L = State();
    std::vector<std::string> names;
    lua_pushglobaltable(L);
    lua_pushnil(L);
    while (lua_next(L, -2) != 0) {
        int keyType = lua_type(L, -2);
        if (keyType == LUA_TSTRING || keyType == LUA_TNUMBER) names.push_back(KeyText(L, -2));
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
    return names;
}

ScriptValue LuaRuntime::CreateTable() {
    RequireOpen();
    ChargeEngineWork(1);
    lua_newtable(State());
    ScriptValue v = At(-1);
    lua_pop(State(), 1);
    return v;
}

namespace {
void RequireTable(const ScriptValue& table) {
    if (table.Kind() != ScriptValueKind::Table) throw InvalidCastError("The script value is not a table.");
}
void RequireUsableKey(const ScriptValue& key) {
    if (key.IsNil() || (key.Kind() == ScriptValueKind::Number && std::isnan(key.AsNumber())))
        throw ArgumentError("A table key must not be nil or NaN.", "key");
}
} // namespace

ScriptValue LuaRuntime::RawGet(const ScriptValue& table, const ScriptValue& key) {
    RequireOpen();
    RequireTable(table);
    ChargeEngineWork(1);
    lua_State* L = State();
    Push(table);
    Push(key);
    lua_rawget(L, -2);
    ScriptValue v = At(-1);
    lua_pop(L, 2);
    return v;
}

void LuaRuntime::RawSet(const ScriptValue& table, const ScriptValue& key, const ScriptValue& value) {
    RequireOpen();
    RequireTable(table);
    RequireUsableKey(key);
    ChargeEngineWork(1);
    lua_State* L = State();
    Push(table);
    if (LuaRuntimeAccess::IsTracked(L, -1)) LuaRuntimeAccess::DropOrder(L, -1);
    Push(key);
    Push(value);
    lua_rawset(L, -3);
    lua_pop(L, 1);
}

std::vector<std::pair<ScriptValue, ScriptValue>> LuaRuntime::Entries(const ScriptValue& table) {
    RequireOpen();
    RequireTable(table);
    lua_State* L = State();
    std::vector<std::pair<ScriptValue, ScriptValue>> entries;
    Push(table);
    int n = LuaRuntimeAccess::PushOrderedKeys(L, -1);
    try {
        ChargeEngineWork(LuaRuntimeAccess::WalkCost(n) + n);
    } catch (...) {
        lua_pop(L, 2);
        throw;
    }
    for (int i = 1; i <= n; ++i) {
        lua_rawgeti(L, -1, i);
        lua_pushvalue(L, -1);
        lua_rawget(L, -4);
        entries.emplace_back(At(-2), At(-1));
        lua_pop(L, 2);
    }
    lua_pop(L, 2);
    return entries;
}

ScriptValue LuaRuntime::CreateFunction(Callback callback) {
    RequireOpen();
    if (!callback) throw ArgumentNullError("callback");
    lua_State* L = State();
    void* memory = lua_newuserdatauv(L, sizeof(LuaRuntimeAccess::CallbackBox), 0);
    new (memory) LuaRuntimeAccess::CallbackBox{++creations_, std::move(callback)};
    lua_rawgetp(L, LUA_REGISTRYINDEX, &LuaRuntimeAccess::callbackMetaKey);
    lua_setmetatable(L, -2);
    lua_pushcclosure(L, &LuaRuntimeAccess::Guard<&LuaRuntimeAccess::CallbackBody>, 1);
    ScriptValue v = At(-1);
    lua_pop(L, 1);
    return v;
}

ScriptValue LuaRuntime::WrapHost(std::shared_ptr<HostObject> host) {
    RequireOpen();
    if (host == nullptr) throw ArgumentNullError("host");
    if (host->Pointer != nullptr) {
        ScriptValue known = FindWrapper(host->Pointer, host->Type);
        if (!known.IsNil()) return known;
    }
    lua_State* L = State();
    const ScriptHostType* type = host->Type;
    void* pointer = host->Pointer;
    void* memory = lua_newuserdatauv(L, sizeof(LuaRuntimeAccess::HostBox), 0);
    new (memory) LuaRuntimeAccess::HostBox{++creations_, std::move(host)};
    LuaRuntimeAccess::PushMetatable(L, type);
    lua_setmetatable(L, -2);
    if (pointer != nullptr) {
        lua_rawgetp(L, LUA_REGISTRYINDEX, &LuaRuntimeAccess::wrappersKey);
        lua_pushvalue(L, -2);
        lua_rawsetp(L, -2, pointer);
        lua_pop(L, 1);
    }
    ScriptValue v = At(-1);
    lua_pop(L, 1);
    return v;
}

ScriptValue LuaRuntime::FindWrapper(const void* pointer, const ScriptHostType* type) {
    RequireOpen();
    if (pointer == nullptr) return ScriptValue();
    lua_State* L = State();
    lua_rawgetp(L, LUA_REGISTRYINDEX, &LuaRuntimeAccess::wrappersKey);
    ScriptValue found;
    if (lua_rawgetp(L, -1, pointer) == LUA_TUSERDATA) {
        HostObject* host = LuaRuntimeAccess::HostAt(L, -1);
        if (host != nullptr && host->Pointer == pointer && host->Type == type) found = At(-1);
    }
    lua_pop(L, 2);
    return found;
}

std::vector<ScriptValue> LuaRuntime::ProtectedCall(int argumentCount, int baseTop) {
    lua_State* L = State();
    // Stack: [baseTop] ... handler, function, arguments.
    int handler = baseTop + 1;
    bool outermost = entryDepth_ == 0;
    if (outermost) {
        instructionsLeft_ = callBudget_;
        allocatedInCall_ = 0;
        budgetExhausted_ = false;
        lua_sethook(L, &LuaRuntimeAccess::Hook, LUA_MASKCOUNT, LuaRuntimeAccess::HookStep);
    }
    ++entryDepth_;
    bool wasInScript = inScript_;
    inScript_ = true;
    int status = lua_pcall(L, argumentCount, LUA_MULTRET, handler);
    inScript_ = wasInScript;
    --entryDepth_;

    if (status == LUA_OK) {
        std::vector<ScriptValue> results;
        for (int i = handler + 1; i <= lua_gettop(L); ++i) results.push_back(At(i));
        lua_settop(L, baseTop);
        return results;
    }
    if (lua_type(L, -1) == LUA_TUSERDATA && lua_getmetatable(L, -1)) {
        lua_rawgetp(L, LUA_REGISTRYINDEX, &LuaRuntimeAccess::errorMetaKey);
        bool engineError = lua_rawequal(L, -1, -2) != 0;
        lua_pop(L, 2);
        if (engineError) {
            std::exception_ptr error = static_cast<LuaRuntimeAccess::ErrorBox*>(lua_touserdata(L, -1))->Error;
            lua_settop(L, baseTop);
            std::rethrow_exception(error);
        }
    }
    std::string text;
    if (lua_type(L, -1) == LUA_TSTRING) {
        std::size_t length = 0;
        const char* raw = lua_tolstring(L, -1, &length);
        text.assign(raw, length);
    } else if (status == LUA_ERRMEM) {
        text = "not enough memory";
    } else {
        text = fmt::format("a script error of type {}", luaL_typename(L, -1));
    }
    lua_settop(L, baseTop);
    if (status == LUA_ERRMEM) throw ScriptError(MemoryErrorText());
    std::string trace;
    if (std::size_t at = text.find("\nstack traceback:"); at != std::string::npos) {
        trace = text.substr(at + 1);
        text.resize(at);
    }
    throw ScriptError(text, std::move(trace));
}

std::vector<ScriptValue> LuaRuntime::Call(const ScriptValue& function, std::span<const ScriptValue> arguments) {
    RequireOpen();
    if (halted_) return {};
    lua_State* L = State();
    int baseTop = lua_gettop(L);
    if (!lua_checkstack(L, static_cast<int>(arguments.size()) + 2))
        throw ScriptError("Too many arguments for a script call.");
    lua_pushcfunction(L, &LuaRuntimeAccess::MessageHandler);
    try {
        Push(function);
        for (const ScriptValue& a : arguments) Push(a);
    } catch (...) {
        // A call that never started leaves nothing on the stack.
        lua_settop(L, baseTop);
        throw;
    }
    return ProtectedCall(static_cast<int>(arguments.size()), baseTop);
}

std::vector<ScriptValue> LuaRuntime::Run(std::string_view text, std::string_view chunkName) {
    RequireOpen();
    lua_State* L = State();
    int baseTop = lua_gettop(L);
    lua_pushcfunction(L, &LuaRuntimeAccess::MessageHandler);
    std::string name = "=" + std::string(chunkName);
    // The chunk is loaded under the same limits as it runs.
    bool wasInScript = inScript_;
    inScript_ = true;
    int status = luaL_loadbufferx(L, text.data(), text.size(), name.c_str(), "t");
    inScript_ = wasInScript;
    if (status != LUA_OK) {
        std::string message = lua_type(L, -1) == LUA_TSTRING ? lua_tostring(L, -1) : "the chunk could not be loaded";
        lua_settop(L, baseTop);
        if (status == LUA_ERRMEM) throw ScriptError(MemoryErrorText());
        throw ScriptError(message);
    }
    return ProtectedCall(0, baseTop);
}

void LuaRuntime::ChargeInstructions(lua_State* L, int64_t count) {
    // Without a call from the engine running there is no budget to charge.
    if (LuaRuntimeAccess::RuntimeOf(L).entryDepth_ == 0 || count < 0) return;
    LuaRuntimeAccess::Spend(L, count);
}

int64_t LuaRuntime::InstructionsLeft(lua_State* L) {
    const LuaRuntime& runtime = LuaRuntimeAccess::RuntimeOf(L);
    if (runtime.entryDepth_ == 0) return runtime.callBudget_;
    if (runtime.budgetExhausted_) return 0;
    return runtime.instructionsLeft_ - static_cast<int64_t>(runtime.allocatedInCall_ / AllocationBytesPerInstruction);
}

void LuaRuntime::ChargeEngineWork(int64_t count) {
    if (entryDepth_ == 0 || core_->State == nullptr) return;
    if (LuaRuntimeAccess::Deduct(core_->State, count)) ThrowBudgetError();
    if (OverMemoryLimit()) {
        // Garbage may make up the difference, as it does for the scripts'
        // own allocations.
        lua_gc(core_->State, LUA_GCCOLLECT);
        if (OverMemoryLimit()) throw ScriptError(MemoryErrorText());
    }
}

void LuaRuntime::SeedRandom(int64_t seed) {
    RequireOpen();
    lua_State* L = State();
    lua_rawgetp(L, LUA_REGISTRYINDEX, &LuaRuntimeAccess::plainRandomSeedKey);
    lua_pushinteger(L, static_cast<lua_Integer>(seed));
    if (lua_pcall(L, 1, 0, 0) != LUA_OK) lua_pop(L, 1);
}

void LuaRuntime::ThrowBudgetError() { throw ScriptError(BudgetErrorText()); }

std::string LuaRuntime::BudgetErrorTextOf(int64_t budget) {
    return fmt::format("The script ran more than {} instructions in one call.", budget);
}

void LuaRuntime::SetCallBudget(int64_t instructions) {
    if (instructions < 1 || instructions > InstructionBudget)
        throw ArgumentOutOfRangeError(
            fmt::format("A call's instruction budget is 1 to {}, not {}.", InstructionBudget, instructions));
    if (entryDepth_ > 0) throw InvalidOperationError("A call's instruction budget cannot change while a call runs.");
    callBudget_ = instructions;
    budgetErrorText_ = BudgetErrorTextOf(instructions);
}

std::string LuaRuntime::MemoryErrorText() const {
    return fmt::format("The scripts ran out of memory (at most {} bytes).", limit_);
}

std::string LuaRuntime::TextOf(const ScriptValue& value) {
    switch (value.Kind()) {
    case ScriptValueKind::Nil: return "nil";
    case ScriptValueKind::Boolean: return value.AsBoolean() ? "true" : "false";
    case ScriptValueKind::Number:
        if (value.IsInteger()) return std::to_string(static_cast<int64_t>(value.AsNumber()));
        return InvariantText::ToText(value.AsNumber());
    case ScriptValueKind::String: return value.AsString();
    case ScriptValueKind::Function: return "function";
    case ScriptValueKind::Table: return "table";
    case ScriptValueKind::HostObject:
        return value.Host()->Type != nullptr && value.Host()->Type->Text ? value.Host()->Type->Text(*value.Host())
                                                                         : "host object";
    default: return "script value";
    }
}

} // namespace Veltor

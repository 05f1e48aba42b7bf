#pragma once

// One Lua 5.4 state for map scripts, which are outside input: the state
// opens only the base, string, table and math libraries (no io, os,
// package, debug or coroutines), loads chunks as text only, counts every
// byte it allocates against a limit, and stops a script that runs more than
// InstructionBudget virtual-machine instructions in one call from the
// engine. The budget counts instructions, not time, so every peer of a
// match stops a runaway script at the same point.
//
// Lua's own next and pairs walk string keys in an order that rests on a
// hash seed each state draws from addresses and the clock; the state's next
// and pairs walk tables in an order shared by every peer instead (see
// Entries). A walk from nil sorts the keys once and keeps that order until a
// key is added, which a hidden metatable reports (getmetatable does not
// show it), so restarting next(t) costs a step, not a sort. For the same reason tostring and string.format show a table,
// function or wrapper by its creation number, never by its address, and an
// engine object has one wrapper per runtime. Lua's table.sort draws pivots
// from the clock; the state's table.sort is LuaTableSort, which sorts the
// same list into the same order on every peer.
//
// Work the virtual machine does not count is charged to the same budget:
// every byte allocated during a call (AllocationBytesPerInstruction bytes
// as one instruction), the sort of the ordered walks, the engine's table
// accesses, and the steps of the string library's pattern matcher
// (LuaStringPatterns). Allocations the engine makes for a script count
// against the memory limit as well; since Lua raises its errors with
// longjmp, which must not cross engine frames, they are granted and the
// script gets the memory error as soon as the engine is done.
// math.randomseed takes a seed and returns nothing: Lua's own reseeds from
// the clock when called without one and returns the seed. A new runtime
// draws from seed 0 until the engine seeds it (SeedRandom).
//
// Engine errors thrown inside callbacks reach the script as error values
// (a script may catch them with pcall); errors leaving the scripts reach the
// engine as the original exception when the engine raised it, and as a
// ScriptError otherwise.

#include "Veltor.Game/Scripting/HostObject.h"
#include "Veltor.Game/Scripting/ScriptValue.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

struct lua_State;

namespace Veltor {

class LuaRuntime;

struct LuaRuntimeCore {
    lua_State* State = nullptr; // null once the runtime is disposed
    LuaRuntime* Owner = nullptr;
};

class LuaRuntime {
public:
    // Instructions one call from the engine into the scripts may run, calls
    // the scripts make back into the engine and from there into scripts
    // included. The same on every peer; not a setting.
    static constexpr int64_t InstructionBudget = 10'000'000;
    static constexpr std::size_t AllocationBytesPerInstruction = 32;

    using Callback = std::function<std::vector<ScriptValue>(LuaRuntime&, std::span<ScriptValue> arguments)>;

    LuaRuntime();
    ~LuaRuntime();
    LuaRuntime(const LuaRuntime&) = delete;
    LuaRuntime& operator=(const LuaRuntime&) = delete;

    void Dispose() noexcept;
    bool IsDisposed() const noexcept { return core_->State == nullptr; }

    // Bytes the state holds now, and the most it may hold while scripts run
    // (0: no limit). An allocation beyond it fails, and the script gets a
    // memory error.
    std::size_t MemoryUse() const noexcept { return used_; }
    void SetMemoryLimit(std::size_t bytes) noexcept { limit_ = bytes; }
    std::size_t MemoryLimit() const noexcept { return limit_; }
    // The instructions of one call from the engine: InstructionBudget, which
    // every runtime of a match keeps. A tool that runs many outside scripts
    // in a row may lower it so that runaway ones end sooner;
    // ArgumentOutOfRangeError outside 1 .. InstructionBudget,
    // InvalidOperationError while a call runs.
    void SetCallBudget(int64_t instructions);
    int64_t CallBudget() const noexcept { return callBudget_; }

    ScriptValue GetGlobal(std::string_view name);
    void SetGlobal(std::string_view name, const ScriptValue& value);
    // The keys of the globals table, as texts (keys that are not strings or
    // numbers are skipped).
    std::vector<std::string> GlobalNames();

    ScriptValue CreateTable();
    // Raw table access: no metamethods run. InvalidCastError when `table` is
    // not a table.
    ScriptValue RawGet(const ScriptValue& table, const ScriptValue& key);
    void RawSet(const ScriptValue& table, const ScriptValue& key, const ScriptValue& value);
    // The entries in the order the scripts' next and pairs walk them, the
    // same on every peer: booleans, numbers ascending, strings in byte order,
    // builtin functions by name, then tables, functions and wrappers in the
    // order they were made.
    std::vector<std::pair<ScriptValue, ScriptValue>> Entries(const ScriptValue& table);

    ScriptValue CreateFunction(Callback callback);
    // An engine object (a host with a Pointer) that has a wrapper already
    // gets that one back.
    ScriptValue WrapHost(std::shared_ptr<HostObject> host);
    // The live wrapper of the engine object with that host type, or nil.
    ScriptValue FindWrapper(const void* pointer, const ScriptHostType* type);

    // Calls a function with the budget (fresh for a call from the engine,
    // shared by nested calls).
    std::vector<ScriptValue> Call(const ScriptValue& function, std::span<const ScriptValue> arguments = {});
    // Loads a text chunk (a binary chunk is refused) and runs it.
    std::vector<ScriptValue> Run(std::string_view text, std::string_view chunkName);

    // The text of a value as the script's tostring shows plain values.
    static std::string TextOf(const ScriptValue& value);

    // For the sandbox's own library functions: charges work that runs
    // outside the virtual machine (and so outside its instruction count)
    // against the budget of the running call, as that many instructions.
    // Once the budget is spent it raises the budget's error as a Lua error,
    // so it is called only where a Lua error may be raised.
    static void ChargeInstructions(lua_State* L, int64_t count);
    // What the running call has left of its budget (the whole budget when
    // no call runs).
    static int64_t InstructionsLeft(lua_State* L);
    // For engine code that runs inside a call from the scripts: charges
    // that much work, and raises the budget's error (once it is spent) or
    // the memory error (once the state holds more than its limit) as a
    // ScriptError. Nothing outside a call.
    void ChargeEngineWork(int64_t count);

    // Starts the scripts' math.random over from a seed, as math.randomseed
    // does; a match gives its game seed, so that every peer draws the same
    // numbers and two matches draw different ones.
    void SeedRandom(int64_t seed);

    // While halted (after a fatal error) the scripts get no more calls:
    // Call does nothing and returns no values (Run, which loads a chunk,
    // still runs it).
    void SetHalted(bool halted) noexcept { halted_ = halted; }
    bool IsHalted() const noexcept { return halted_; }

    lua_State* State() const noexcept { return core_->State; }

private:
    friend struct LuaRuntimeAccess;
    static constexpr std::size_t BlockHeader = 16; // keeps malloc's alignment
    static void* Allocate(void* userData, void* pointer, std::size_t oldSize, std::size_t newSize) noexcept;

    void Push(const ScriptValue& value);
    ScriptValue At(int index);
    void RequireOpen() const;
    [[noreturn]] void ThrowBudgetError();
    // The budget's error: kept, since the scripts' error jumps over the frames
    // that would free a text made for it.
    const std::string& BudgetErrorText() const noexcept { return budgetErrorText_; }
    static std::string BudgetErrorTextOf(int64_t budget);
    std::string MemoryErrorText() const;
    bool OverMemoryLimit() const noexcept { return limit_ != 0 && used_ > limit_; }
    std::vector<ScriptValue> ProtectedCall(int argumentCount, int baseTop);

    std::shared_ptr<LuaRuntimeCore> core_;
    std::size_t used_ = 0;
    std::size_t limit_ = 0;
    bool inScript_ = false; // VM code is running: allocations are held to the limit
    int entryDepth_ = 0;    // calls from the engine into the scripts in progress
    int64_t callBudget_ = InstructionBudget;
    std::string budgetErrorText_ = BudgetErrorTextOf(InstructionBudget);
    int64_t instructionsLeft_ = InstructionBudget;
    std::size_t allocatedInCall_ = 0; // bytes not yet charged as instructions
    bool budgetExhausted_ = false;
    bool halted_ = false;
    uint64_t creations_ = 0;                                    // tables, functions and userdata made so far
    std::unordered_map<const void*, std::string> builtinNames_; // looked up only
};

} // namespace Veltor

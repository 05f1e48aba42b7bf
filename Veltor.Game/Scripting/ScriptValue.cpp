/*
 * Implements the life of a script value: plain kinds carry their data directly, while references
 * own a slot in the Lua registry plus a share of the runtime core. Copying takes a second slot,
 * moving hands the slot over, and Release gives it back. Each use of a slot first checks
 * core_->State, which is null once the runtime is disposed.
 */
#include "Veltor.Game/Scripting/ScriptValue.h"

#include "Veltor.Game/Scripting/HostObject.h"
#include "Veltor.Game/Scripting/LuaRuntime.h"

#include <lua.hpp>

namespace Veltor {

ScriptValue ScriptValue::Boolean(bool value) {
    ScriptValue v;
    v.kind_ = ScriptValueKind::Boolean;
    v.boolean_ = value;
    return v;
}

ScriptValue ScriptValue::Number(double value) {
    ScriptValue v;
    v.kind_ = ScriptValueKind::Number;
    v.number_ = value;
    return v;
}

// The number is held as a double, so magnitudes above 2^53 may be rounded: 9007199254740993 is
// stored as 9007199254740992.
ScriptValue ScriptValue::Integer(int64_t value) {
    ScriptValue v;
    v.kind_ = ScriptValueKind::Number;
    v.number_ = static_cast<double>(value);
    v.integer_ = true;
    return v;
}

ScriptValue ScriptValue::String(std::string value) {
    ScriptValue v;
    v.kind_ = ScriptValueKind::String;
    v.text_ = std::move(value);
    return v;
}

ScriptValue::ScriptValue(const ScriptValue& other)
    : kind_(other.kind_), boolean_(other.boolean_), integer_(other.integer_), number_(other.number_),
      text_(other.text_), host_(other.host_) {
    // If the source's state has gone, the copy keeps the kind but gets no core and no slot.
    if (other.core_ != nullptr && other.ref_ >= 0 && other.core_->State != nullptr) {
        lua_State* L = other.core_->State;
        // rawgeti pushes the object and luaL_ref pops it into a new slot, so the stack stays level
        // and each copy can be released by itself.
        lua_rawgeti(L, LUA_REGISTRYINDEX, other.ref_);
        ref_ = luaL_ref(L, LUA_REGISTRYINDEX);
        core_ = other.core_;
    }
}

ScriptValue& ScriptValue::operator=(const ScriptValue& other) {
    if (this != &other) {
        ScriptValue copy(other);
        *this = std::move(copy);
    }
    return *this;
}

ScriptValue::ScriptValue(ScriptValue&& other) noexcept
    : kind_(other.kind_), boolean_(other.boolean_), integer_(other.integer_), number_(other.number_),
      text_(std::move(other.text_)), core_(std::move(other.core_)), ref_(other.ref_), host_(std::move(other.host_)) {
    // Without this reset both values would name the same slot.
    other.ref_ = -1;
    other.kind_ = ScriptValueKind::Nil;
}

ScriptValue& ScriptValue::operator=(ScriptValue&& other) noexcept {
    if (this != &other) {
        // The old slot has to go back before ref_ is overwritten, or it would stay taken until the
        // state closes.
        Release();
        kind_ = other.kind_;
        boolean_ = other.boolean_;
        integer_ = other.integer_;
        number_ = other.number_;
        text_ = std::move(other.text_);
        core_ = std::move(other.core_);
        ref_ = other.ref_;
        host_ = std::move(other.host_);
        other.ref_ = -1;
        other.kind_ = ScriptValueKind::Nil;
    }
    return *this;
}

LuaRuntime* ScriptValue::Runtime() const noexcept {
    return core_ != nullptr && core_->State != nullptr ? core_->Owner : nullptr;
}

// Only kind_ marks the value as nil; the boolean, number and text members keep their last
// contents.
void ScriptValue::Release() noexcept {
    if (core_ != nullptr && ref_ >= 0 && core_->State != nullptr) luaL_unref(core_->State, LUA_REGISTRYINDEX, ref_);
    core_.reset();
    ref_ = -1;
    host_.reset();
    kind_ = ScriptValueKind::Nil;
}

bool ScriptValue::SameAs(const ScriptValue& other) const noexcept {
    if (kind_ != other.kind_) return false;
    switch (kind_) {
    case ScriptValueKind::Nil: return true;
    case ScriptValueKind::Boolean: return boolean_ == other.boolean_;
    case ScriptValueKind::Number: return number_ == other.number_;
    case ScriptValueKind::String: return text_ == other.text_;
    case ScriptValueKind::HostObject:
        // Separate wrappers count as the same when they point at one engine object. Values held in
        // a box have no such pointer, so they match only through a shared HostObject.
        if (host_ == other.host_) return true;
        return host_ != nullptr && other.host_ != nullptr && host_->Pointer != nullptr &&
               host_->Pointer == other.host_->Pointer;
    default:
        if (core_ == nullptr || core_ != other.core_ || core_->State == nullptr) return false;
        lua_State* L = core_->State;
        // Slot numbers cannot be compared, as two copies of one function hold different slots; the
        // objects behind them are compared without metamethods.
        lua_rawgeti(L, LUA_REGISTRYINDEX, ref_);
        lua_rawgeti(L, LUA_REGISTRYINDEX, other.ref_);
        bool same = lua_rawequal(L, -1, -2) != 0;
        lua_pop(L, 2);
        return same;
    }
}

} // namespace Veltor

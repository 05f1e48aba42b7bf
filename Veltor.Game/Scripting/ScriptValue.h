#pragma once

// A value of the script world as the engine holds it: nil, a boolean, a
// number (a double), a string, or a reference to a script function, a
// table or a host-object wrapper. References stay valid while the value
// lives; destroying the value (or Release) releases the reference. Copies
// hold references of their own.

#include <cstdint>
#include <memory>
#include <string>

namespace Veltor {

class LuaRuntime;
struct HostObject;
struct LuaRuntimeCore;

enum class ScriptValueKind : uint8_t { Nil, Boolean, Number, String, Function, Table, HostObject, Other };

class ScriptValue {
public:
    ScriptValue() = default; // nil
    ~ScriptValue() { Release(); }
    ScriptValue(const ScriptValue& other);
    ScriptValue& operator=(const ScriptValue& other);
    ScriptValue(ScriptValue&& other) noexcept;
    ScriptValue& operator=(ScriptValue&& other) noexcept;

    static ScriptValue Boolean(bool value);
    static ScriptValue Number(double value);
    // A number the scripts see as a whole number.
    static ScriptValue Integer(int64_t value);
    static ScriptValue String(std::string value);

    ScriptValueKind Kind() const noexcept { return kind_; }
    bool IsNil() const noexcept { return kind_ == ScriptValueKind::Nil; }
    bool AsBoolean() const noexcept { return boolean_; }
    double AsNumber() const noexcept { return number_; }
    bool IsInteger() const noexcept { return integer_; }
    const std::string& AsString() const noexcept { return text_; }
    // The wrapped engine value of a host-object wrapper, else null.
    const std::shared_ptr<HostObject>& Host() const noexcept { return host_; }

    // The runtime a reference belongs to; null for plain values and once the
    // runtime is disposed.
    LuaRuntime* Runtime() const noexcept;

    // Drops the reference now; the value becomes nil.
    void Release() noexcept;

    // Whether two references name the same script object; plain values
    // compare by value.
    bool SameAs(const ScriptValue& other) const noexcept;

private:
    friend class LuaRuntime;

    ScriptValueKind kind_ = ScriptValueKind::Nil;
    bool boolean_ = false;
    bool integer_ = false;
    double number_ = 0;
    std::string text_;
    std::shared_ptr<LuaRuntimeCore> core_; // set for references
    int ref_ = -1;
    std::shared_ptr<HostObject> host_;
};

} // namespace Veltor

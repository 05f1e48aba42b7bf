/*
 * Builds a ScriptHostType descriptor for each of six world value types and hands them to
 * ScriptHostTypes, so that scripts can calculate with these values, compare them and read their
 * members. ValueType fills in what the types share, and each type's own function then adds its
 * operators and member reads. A binary arithmetic handler unpacks its operands through As or
 * AsInteger, raises a ScriptError if one does not fit, runs the C++ operation and passes the
 * result through Wrap. The handlers keep no state between calls.
 */
#include "Veltor.Game/Scripting/ValueScriptOperations.h"

#include "Veltor.Game/Primitives/CellOffset.h"
#include "Veltor.Game/Primitives/Int3Offset.h"
#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Primitives/TurnAngle.h"
#include "Veltor.Game/Primitives/WorldLength.h"
#include "Veltor.Game/Scripting/HostObject.h"
#include "Veltor.Game/Scripting/LuaRuntime.h"
#include "Veltor.Game/Scripting/ScriptError.h"
#include "Veltor.Game/Scripting/ScriptHostType.h"
#include "Veltor.Game/Scripting/ScriptValueConversions.h"

#include <fmt/format.h>

#include <optional>

namespace Veltor {
namespace {

// Copies out the T that a script value wraps. The result is empty when there is no host object,
// when it holds another type, or when it refers to its object through Pointer. A mismatch does not
// throw, because the handlers also use the empty result to choose between two accepted operand
// types.
template <class T>
std::optional<T> As(const ScriptValue& value) {
    const auto& host = value.Host();
    if (host == nullptr || host->Pointer != nullptr) return std::nullopt;
    if (const T* held = host->ValueAs<T>()) return *held;
    return std::nullopt;
}

// T must be a type that ToScriptValue accepts, or the conversion raises an InvalidOperationError.
// An operator that returns a new value type therefore needs that type registered as well.
template <class T>
ScriptValue Wrap(LuaRuntime& runtime, const T& value) {
    return ScriptValueConversions::ToScriptValue(value, runtime);
}

// Being noreturn, this lets a handler dereference its optionals straight after the check, and lets
// a lambda end with this call instead of a return.
[[noreturn]] void OperandError(std::string_view operation, const ScriptValue& left, const ScriptValue& right) {
    throw ScriptError(fmt::format("{} is not defined for the operands ({}, {})", operation,
                                  ScriptValueConversions::HostTypeOf(left), ScriptValueConversions::HostTypeOf(right)));
}

// An unknown key raises an error rather than reading as nil, so a misspelled member name shows up
// at the read itself.
[[noreturn]] void KeyError(std::string_view typeName, const ScriptValue& key) {
    throw ScriptError(fmt::format("{} has no member named '{}'", typeName, LuaRuntime::TextOf(key)));
}

[[noreturn]] void WriteError(std::string_view typeName) {
    throw ScriptError(fmt::format("The members of a {} are read-only.", typeName));
}

// The operand as an int32, as the binding layer converts numbers.
std::optional<int32_t> AsInteger(const ScriptValue& value) {
    int32_t result = 0;
    // The flag has to be tested, since a failed conversion also sets the result to 0. A real 0
    // comes back as a filled optional, a failure as an empty one.
    if (!ScriptValueConversions::TryGetHostValueAs<int32_t>(value, result)) return std::nullopt;
    return result;
}

// Operands of different types compare as unequal without an error: a PackedCell against a
// CellOffset leaves one optional empty, and the answer is false. Two values are equal only when
// both hold a T and T's own == agrees.
template <class T>
ScriptValue SameValue(LuaRuntime&, const ScriptValue& left, const ScriptValue& right) {
    auto a = As<T>(left);
    auto b = As<T>(right);
    return ScriptValue::Boolean(a && b && *a == *b);
}

// Sets up the name, the C++ type, equality, refusal of writes and the text form. Operators left
// unset here are filled in by the caller, which may also replace a default, as WorldLengthType
// does with Equal. T needs an == operator and a ToString method.
template <class T>
ScriptHostType ValueType(std::string name) {
    ScriptHostType type;
    type.Name = std::move(name);
    type.CppType = typeid(T);
    type.Equal = &SameValue<T>;
    // The write handler captures its own copy of the name, because it runs long after this
    // function has returned and the local descriptor is gone.
    std::string typeName = type.Name;
    type.NewIndex = [typeName](LuaRuntime&, HostObject&, const ScriptValue&, const ScriptValue&) {
        WriteError(typeName);
    };
    // The held value is dereferenced without a check, which relies on the handler being called
    // only for host objects that hold a T. The Index and Negate handlers below rely on the same.
    type.Text = [](const HostObject& self) { return self.ValueAs<T>()->ToString(); };
    return type;
}

// The kind is tested before AsString, so a numeric key such as 1 simply fails to match. The
// comparison is exact and case-sensitive: "x" does not read X.
bool KeyIs(const ScriptValue& key, std::string_view text) {
    return key.Kind() == ScriptValueKind::String && key.AsString() == text;
}

// The operand order matters: a cell plus an offset works, while an offset plus a cell finds no
// PackedCell on the left and raises an error.
ScriptHostType PackedCellType() {
    ScriptHostType t = ValueType<PackedCell>("PackedCell");
    t.Add = [](LuaRuntime& r, const ScriptValue& left, const ScriptValue& right) {
        auto cell = As<PackedCell>(left);
        auto offset = As<CellOffset>(right);
        if (!cell || !offset) OperandError("Addition", left, right);
        return Wrap(r, cell->Add(*offset));
    };
    t.Subtract = [](LuaRuntime& r, const ScriptValue& left, const ScriptValue& right) {
        // The right operand is read as both accepted types, and whichever optional is filled
        // selects the operation: cell minus cell calls Difference, cell minus offset calls
        // SubtractOffset. If neither is filled, the handler ends in the error at the bottom.
        auto otherCell = As<PackedCell>(right);
        auto offset = As<CellOffset>(right);
        auto cell = As<PackedCell>(left);
        if (!cell) OperandError("Subtraction", left, right);
        if (otherCell) return Wrap(r, cell->Difference(*otherCell));
        if (offset) return Wrap(r, cell->SubtractOffset(*offset));
        OperandError("Subtraction", left, right);
    };
    t.Index = [](LuaRuntime&, HostObject& self, const ScriptValue& key) {
        const PackedCell& c = *self.ValueAs<PackedCell>();
        if (KeyIs(key, "X")) return ScriptValue::Integer(c.X());
        if (KeyIs(key, "Y")) return ScriptValue::Integer(c.Y());
        if (KeyIs(key, "Layer")) return ScriptValue::Integer(c.Layer());
        KeyError("PackedCell", key);
    };
    return t;
}

// Offsets combine only with offsets under + and -, and take an integer on the right under * and /.
ScriptHostType CellOffsetType() {
    ScriptHostType t = ValueType<CellOffset>("CellOffset");
    t.Add = [](LuaRuntime& r, const ScriptValue& left, const ScriptValue& right) {
        auto a = As<CellOffset>(left);
        auto b = As<CellOffset>(right);
        if (!a || !b) OperandError("Addition", left, right);
        return Wrap(r, *a + *b);
    };
    t.Subtract = [](LuaRuntime& r, const ScriptValue& left, const ScriptValue& right) {
        auto a = As<CellOffset>(left);
        auto b = As<CellOffset>(right);
        if (!a || !b) OperandError("Subtraction", left, right);
        return Wrap(r, *a - *b);
    };
    // The factor must stand on the right: offset * 3 is accepted, but with 3 on the left As finds
    // no CellOffset and the error is raised. Division uses the same operand rule and the same
    // error wording.
    t.Multiply = [](LuaRuntime& r, const ScriptValue& left, const ScriptValue& right) {
        auto a = As<CellOffset>(left);
        auto k = AsInteger(right);
        if (!a || !k) OperandError("Multiplication or division", left, right);
        return Wrap(r, *a * *k);
    };
    t.Divide = [](LuaRuntime& r, const ScriptValue& left, const ScriptValue& right) {
        auto a = As<CellOffset>(left);
        auto k = AsInteger(right);
        if (!a || !k) OperandError("Multiplication or division", left, right);
        return Wrap(r, *a / *k);
    };
    // A unary operator receives the host object itself, so there is no second operand to check.
    t.Negate = [](LuaRuntime& r, const HostObject& self) { return Wrap(r, -*self.ValueAs<CellOffset>()); };
    t.Index = [](LuaRuntime&, HostObject& self, const ScriptValue& key) {
        const CellOffset& o = *self.ValueAs<CellOffset>();
        if (KeyIs(key, "X")) return ScriptValue::Integer(o.X);
        if (KeyIs(key, "Y")) return ScriptValue::Integer(o.Y);
        if (KeyIs(key, "Length")) return ScriptValue::Integer(o.Length());
        KeyError("CellOffset", key);
    };
    return t;
}

// Angles get addition and subtraction only. Multiply, Divide, Negate and the ordering handlers
// stay unset in this descriptor.
ScriptHostType TurnAngleType() {
    ScriptHostType t = ValueType<TurnAngle>("TurnAngle");
    t.Add = [](LuaRuntime& r, const ScriptValue& left, const ScriptValue& right) {
        auto a = As<TurnAngle>(left);
        auto b = As<TurnAngle>(right);
        if (!a || !b) OperandError("Addition", left, right);
        return Wrap(r, *a + *b);
    };
    t.Subtract = [](LuaRuntime& r, const ScriptValue& left, const ScriptValue& right) {
        auto a = As<TurnAngle>(left);
        auto b = As<TurnAngle>(right);
        if (!a || !b) OperandError("Subtraction", left, right);
        return Wrap(r, *a - *b);
    };
    t.Index = [](LuaRuntime&, HostObject& self, const ScriptValue& key) {
        if (KeyIs(key, "Angle")) return ScriptValue::Integer(self.ValueAs<TurnAngle>()->Angle());
        KeyError("TurnAngle", key);
    };
    return t;
}

// Lengths refuse every operand that is not of the expected type, equality
// and the comparisons included, each operation with its own message.
std::pair<WorldLength, WorldLength> Lengths(const ScriptValue& left, const ScriptValue& right, const char* message) {
    // Both operands are unpacked before the check, so one message covers a wrong operand on either
    // side.
    auto a = As<WorldLength>(left);
    auto b = As<WorldLength>(right);
    if (!a || !b) throw ScriptError(message);
    return {*a, *b};
}

// The counterpart of Lengths for scaling: the length must be on the left and a value convertible
// to int32 on the right. The caller's message is thrown as it stands, without the operand types.
std::pair<WorldLength, int32_t> LengthAndFactor(const ScriptValue& left, const ScriptValue& right,
                                                const char* message) {
    auto a = As<WorldLength>(left);
    auto k = AsInteger(right);
    if (!a || !k) throw ScriptError(message);
    return {*a, *k};
}

// The only type here that defines an ordering, and the only one that replaces the shared equality.
ScriptHostType WorldLengthType() {
    ScriptHostType t = ValueType<WorldLength>("WorldLength");
    t.Add = [](LuaRuntime& r, const ScriptValue& left, const ScriptValue& right) {
        auto [a, b] = Lengths(left, right, "Only a WorldLength can be added to a WorldLength.");
        return Wrap(r, a + b);
    };
    t.Subtract = [](LuaRuntime& r, const ScriptValue& left, const ScriptValue& right) {
        auto [a, b] = Lengths(left, right, "Only a WorldLength can be subtracted from a WorldLength.");
        return Wrap(r, a - b);
    };
    // Overrides the SameValue set by ValueType: an operand of another type raises an error here
    // instead of giving false.
    t.Equal = [](LuaRuntime&, const ScriptValue& left, const ScriptValue& right) {
        auto [a, b] = Lengths(left, right, "A WorldLength can only be compared with a WorldLength.");
        return ScriptValue::Boolean(a == b);
    };
    // Lua evaluates a > b as b < a, and a >= b as b <= a, so LessThan and LessEqual cover all four
    // orderings. A failed > therefore reports the message for <.
    t.LessThan = [](LuaRuntime&, const ScriptValue& left, const ScriptValue& right) {
        auto [a, b] = Lengths(left, right, "A WorldLength can only be ordered against a WorldLength (<).");
        return ScriptValue::Boolean(a < b);
    };
    t.LessEqual = [](LuaRuntime&, const ScriptValue& left, const ScriptValue& right) {
        auto [a, b] = Lengths(left, right, "A WorldLength can only be ordered against a WorldLength (<=).");
        return ScriptValue::Boolean(a <= b);
    };
    t.Multiply = [](LuaRuntime& r, const ScriptValue& left, const ScriptValue& right) {
        auto [a, k] = LengthAndFactor(left, right, "A WorldLength can only be multiplied by an integer.");
        return Wrap(r, a * k);
    };
    t.Divide = [](LuaRuntime& r, const ScriptValue& left, const ScriptValue& right) {
        auto [a, k] = LengthAndFactor(left, right, "A WorldLength can only be divided by an integer.");
        return Wrap(r, a / k);
    };
    t.Negate = [](LuaRuntime& r, const HostObject& self) { return Wrap(r, -*self.ValueAs<WorldLength>()); };
    t.Index = [](LuaRuntime&, HostObject& self, const ScriptValue& key) {
        if (KeyIs(key, "Length")) return ScriptValue::Integer(self.ValueAs<WorldLength>()->Length);
        KeyError("WorldLength", key);
    };
    return t;
}

// Follows the scheme of PackedCellType: a position takes an offset on its right for addition, and
// either a position or an offset for subtraction.
ScriptHostType Int3PositionType() {
    ScriptHostType t = ValueType<Int3Position>("Int3Position");
    t.Add = [](LuaRuntime& r, const ScriptValue& left, const ScriptValue& right) {
        auto p = As<Int3Position>(left);
        auto v = As<Int3Offset>(right);
        if (!p || !v) OperandError("Addition", left, right);
        return Wrap(r, p->AddOffset(*v));
    };
    t.Subtract = [](LuaRuntime& r, const ScriptValue& left, const ScriptValue& right) {
        auto other = As<Int3Position>(right);
        auto v = As<Int3Offset>(right);
        auto p = As<Int3Position>(left);
        // The left operand is checked first, so an offset minus a position is refused even though
        // the right operand alone would be acceptable.
        if (!p) OperandError("Subtraction", left, right);
        if (other) return Wrap(r, p->Difference(*other));
        if (v) return Wrap(r, p->SubtractOffset(*v));
        OperandError("Subtraction", left, right);
    };
    t.Index = [](LuaRuntime&, HostObject& self, const ScriptValue& key) {
        const Int3Position& p = *self.ValueAs<Int3Position>();
        if (KeyIs(key, "X")) return ScriptValue::Integer(p.X);
        if (KeyIs(key, "Y")) return ScriptValue::Integer(p.Y);
        if (KeyIs(key, "Z")) return ScriptValue::Integer(p.Z);
        KeyError("Int3Position", key);
    };
    return t;
}

// Has the same operators as CellOffset, but calls named methods and reports multiplication and
// division under separate names.
ScriptHostType Int3OffsetType() {
    ScriptHostType t = ValueType<Int3Offset>("Int3Offset");
    t.Add = [](LuaRuntime& r, const ScriptValue& left, const ScriptValue& right) {
        auto a = As<Int3Offset>(left);
        auto b = As<Int3Offset>(right);
        if (!a || !b) OperandError("Addition", left, right);
        return Wrap(r, a->Add(*b));
    };
    t.Subtract = [](LuaRuntime& r, const ScriptValue& left, const ScriptValue& right) {
        auto a = As<Int3Offset>(left);
        auto b = As<Int3Offset>(right);
        if (!a || !b) OperandError("Subtraction", left, right);
        return Wrap(r, a->Subtract(*b));
    };
    t.Multiply = [](LuaRuntime& r, const ScriptValue& left, const ScriptValue& right) {
        auto a = As<Int3Offset>(left);
        auto k = AsInteger(right);
        if (!a || !k) OperandError("Multiplication", left, right);
        return Wrap(r, a->Scale(*k));
    };
    t.Divide = [](LuaRuntime& r, const ScriptValue& left, const ScriptValue& right) {
        auto a = As<Int3Offset>(left);
        auto k = AsInteger(right);
        if (!a || !k) OperandError("Division", left, right);
        return Wrap(r, a->Divide(*k));
    };
    t.Negate = [](LuaRuntime& r, const HostObject& self) { return Wrap(r, self.ValueAs<Int3Offset>()->Negate()); };
    t.Index = [](LuaRuntime& r, HostObject& self, const ScriptValue& key) {
        const Int3Offset& v = *self.ValueAs<Int3Offset>();
        if (KeyIs(key, "X")) return ScriptValue::Integer(v.X);
        if (KeyIs(key, "Y")) return ScriptValue::Integer(v.Y);
        if (KeyIs(key, "Z")) return ScriptValue::Integer(v.Z);
        // Yaw is a wrapped value rather than a plain integer, so this Index handler needs the
        // runtime that the other types' handlers leave unnamed.
        if (KeyIs(key, "Yaw")) return Wrap(r, v.Yaw());
        KeyError("Int3Offset", key);
    };
    return t;
}

} // namespace

// Must run before scripts work with these values. Building the descriptors runs none of their
// handlers, so an operator may produce a type that is added further down the list.
void RegisterValueScriptTypes() {
    ScriptHostTypes::Add(PackedCellType());
    ScriptHostTypes::Add(CellOffsetType());
    ScriptHostTypes::Add(TurnAngleType());
    ScriptHostTypes::Add(WorldLengthType());
    ScriptHostTypes::Add(Int3PositionType());
    ScriptHostTypes::Add(Int3OffsetType());
}

} // namespace Veltor

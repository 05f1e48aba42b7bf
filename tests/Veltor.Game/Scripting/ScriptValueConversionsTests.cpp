/*
 * Checks how values cross between Lua scripts and C++ in both directions, and how wrapped game
 * value types behave once a script holds them. The first tests call the conversion functions
 * directly, with a small helper that pairs the success flag with the converted value. The later
 * ones share a fixture that publishes sample values as Lua globals, runs short snippets against
 * them and compares the results with the same arithmetic done in C++. Refusals come in two forms,
 * a false return or an exception, and the tests pin down which one applies.
 */
#include "Veltor.Game/Scripting/ScriptValueConversions.h"

#include "Veltor.Game/Primitives/CellOffset.h"
#include "Veltor.Game/Primitives/Int3Offset.h"
#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Primitives/TurnAngle.h"
#include "Veltor.Game/Primitives/WorldLength.h"
#include "Veltor.Game/Scripting/LuaRuntime.h"
#include "Veltor.Game/Scripting/ScriptError.h"
#include "Veltor.Game/Support/Errors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Veltor {
namespace ScriptValueConversionsTests {

template <class T>
std::pair<bool, T> Convert(const ScriptValue& v) {
    // Value-initialised so that a failed conversion which leaves the target alone yields a known
    // value; the nil to int32_t case expects exactly {false, 0}.
    T result{};
    bool ok = ScriptValueConversions::TryGetHostValueAs<T>(v, result);
    return {ok, result};
}

TEST(ScriptValueConversionsTests, NumbersTruncateAndKeepTheLowBits) {
    // Truncation goes toward zero, so -2.9 becomes -2 and not -3.
    EXPECT_EQ(Convert<int32_t>(ScriptValue::Number(2.9)), std::make_pair(true, int32_t{2}));
    EXPECT_EQ(Convert<int32_t>(ScriptValue::Number(-2.9)), std::make_pair(true, int32_t{-2}));
    // Out-of-range numbers wrap instead of failing: 300 - 256 = 44, 70000 - 65536 = 4464, and
    // 4294967298 is 2^32 + 2, which leaves 2.
    EXPECT_EQ(Convert<uint8_t>(ScriptValue::Number(300)), std::make_pair(true, uint8_t{44}));
    EXPECT_EQ(Convert<int16_t>(ScriptValue::Number(70000)), std::make_pair(true, int16_t{4464}));
    EXPECT_EQ(Convert<int32_t>(ScriptValue::Number(4294967298.0)), std::make_pair(true, int32_t{2}));
    // Undefined in a plain C++ conversion; 0 here, the same on every peer.
    EXPECT_EQ(Convert<int32_t>(ScriptValue::Number(std::nan(""))), std::make_pair(true, int32_t{0}));
    EXPECT_EQ(Convert<int32_t>(ScriptValue::Number(1e300)), std::make_pair(true, int32_t{0}));
    EXPECT_EQ(Convert<int16_t>(ScriptValue::Number(-std::numeric_limits<double>::infinity())),
              std::make_pair(true, int16_t{0}));
    EXPECT_EQ(Convert<double>(ScriptValue::Number(2.5)), std::make_pair(true, 2.5));
    // An unsupported pairing is reported through the false flag, without an exception.
    EXPECT_FALSE(Convert<int64_t>(ScriptValue::Number(1)).first);
    EXPECT_FALSE(Convert<std::string>(ScriptValue::Number(1)).first);
}

TEST(ScriptValueConversionsTests, NilBooleansStringsAndNullables) {
    std::any result;
    // Nil converts successfully to a string target but leaves the any empty, so callers must check
    // has_value() as well as the return value. An int32_t has no null state, so there nil is a
    // failure.
    EXPECT_TRUE(ScriptValueConversions::TryGetHostValue(ScriptValue(), FieldValueTypeOf<std::string>(), result));
    EXPECT_FALSE(result.has_value()); // null
    EXPECT_EQ(Convert<int32_t>(ScriptValue()), std::make_pair(false, int32_t{0}));
    EXPECT_EQ(Convert<bool>(ScriptValue::Boolean(true)), std::make_pair(true, true));
    // Lua truthiness plays no part here: only a real boolean converts to bool.
    EXPECT_FALSE(Convert<bool>(ScriptValue::Number(1)).first);
    EXPECT_EQ(Convert<std::string>(ScriptValue::String("abc")), std::make_pair(true, std::string("abc")));
    EXPECT_EQ(Convert<std::optional<int32_t>>(ScriptValue::Number(7)), std::make_pair(true, std::optional<int32_t>(7)));
    // The flag is what separates a nil that became an empty optional from a conversion that
    // failed.
    EXPECT_EQ(Convert<std::optional<int32_t>>(ScriptValue()), std::make_pair(true, std::optional<int32_t>()));
}

TEST(ScriptValueConversionsTests, TablesBecomeArraysAndArraysBecomeTables) {
    LuaRuntime runtime;
    ScriptValue table = runtime.Run("return {10, 20, 30}", "t")[0];
    auto [ok, values] = Convert<std::vector<int32_t>>(table);
    EXPECT_TRUE(ok);
    EXPECT_EQ(values, (std::vector<int32_t>{10, 20, 30}));
    // The second element cannot become an int32_t. A bad element inside a table raises
    // ScriptError, unlike a mismatched single value, which just returns false.
    ScriptValue mixed = runtime.Run("return {1, 'two'}", "m")[0];
    std::vector<int32_t> ignored;
    EXPECT_THROW(ScriptValueConversions::TryGetHostValueAs(mixed, ignored), ScriptError);
    // A script value target keeps the value as it is.
    auto [kept, same] = Convert<ScriptValue>(table);
    EXPECT_TRUE(kept);
    EXPECT_TRUE(same.SameAs(table));

    std::vector<std::string> names{"a", "b", "c"};
    ScriptValue converted = ScriptValueConversions::ToScriptValue(names, runtime);
    runtime.SetGlobal("names", converted);
    // Lua tables count from 1, so names[1] must be the vector's element 0.
    EXPECT_EQ(runtime.Run("return names[1] .. names[2] .. names[3], #names", "n")[0].AsString(), "abc");
    // Toward Lua, unsupported types throw. The two directions are not symmetric: a script number
    // converts to int16_t, yet an int16_t is refused here.
    EXPECT_THROW(ScriptValueConversions::ToScriptValue(std::set<std::string>{"a"}, runtime), InvalidOperationError);
    EXPECT_THROW(ScriptValueConversions::ToScriptValue(int64_t{1}, runtime), InvalidOperationError);
    EXPECT_THROW(ScriptValueConversions::ToScriptValue(1.5f, runtime), InvalidOperationError);
    EXPECT_THROW(ScriptValueConversions::ToScriptValue(int16_t{1}, runtime), InvalidOperationError);
    EXPECT_EQ(ScriptValueConversions::ToScriptValue(int32_t{5}, runtime).AsNumber(), 5);
}

TEST(ScriptValueConversionsTests, WrappedValuesConvertOnlyToTheirOwnType) {
    LuaRuntime runtime;
    ScriptValue cell = ScriptValueConversions::ToScriptValue(PackedCell(3, 4), runtime);
    EXPECT_EQ(ScriptValueConversions::HostTypeOf(cell), "PackedCell");
    // Plain script values have a type name too, and it is the one that appears in the operator
    // error messages tested further down.
    EXPECT_EQ(ScriptValueConversions::HostTypeOf(ScriptValue::Number(1)), "ScriptNumber");
    auto [ok, back] = Convert<PackedCell>(cell);
    EXPECT_TRUE(ok);
    EXPECT_EQ(back, PackedCell(3, 4));
    EXPECT_FALSE(Convert<CellOffset>(cell).first);
    EXPECT_FALSE(Convert<int32_t>(cell).first);
}

// The value types as scripts use them.
class ValueScriptTests : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so every test starts with its own runtime and
    // these globals unchanged.
    ValueScriptTests() {
        runtime_.SetGlobal("cell", ScriptValueConversions::ToScriptValue(PackedCell(3, 4, 2), runtime_));
        runtime_.SetGlobal("other", ScriptValueConversions::ToScriptValue(PackedCell(1, 1), runtime_));
        runtime_.SetGlobal("offset", ScriptValueConversions::ToScriptValue(CellOffset{6, 8}, runtime_));
        runtime_.SetGlobal("angle", ScriptValueConversions::ToScriptValue(TurnAngle(1000), runtime_));
        runtime_.SetGlobal("quarter", ScriptValueConversions::ToScriptValue(TurnAngle(256), runtime_));
        runtime_.SetGlobal("length", ScriptValueConversions::ToScriptValue(WorldLength(1536), runtime_));
        runtime_.SetGlobal("pos", ScriptValueConversions::ToScriptValue(Int3Position{1024, 2048, 0}, runtime_));
        runtime_.SetGlobal("vec", ScriptValueConversions::ToScriptValue(Int3Offset{0, -1024, 10}, runtime_));
    }
    // Takes the first result, so the snippet must return something.
    ScriptValue Run(const std::string& code) { return runtime_.Run(code, "test")[0]; }
    // The code is pasted inside tostring(...), so it has to be an expression, not a statement.
    std::string RunText(const std::string& code) { return LuaRuntime::TextOf(Run("return tostring(" + code + ")")); }
    // Calls the runtime directly instead of Run, so statements that return nothing, such as
    // "cell.X = 1", can be tested. Comparing against the "(no error)" marker asserts that the
    // snippet failed, whatever the message.
    std::string ErrorOf(const std::string& code) {
        try {
            runtime_.Run(code, "test");
        } catch (const std::exception& e) {
            return e.what();
        }
        return "(no error)";
    }

    LuaRuntime runtime_;
};

TEST_F(ValueScriptTests, CellsAddSubtractCompareAndRead) {
    EXPECT_EQ(RunText("cell + offset"), PackedCell(3, 4, 2).Add(CellOffset{6, 8}).ToString());
    // The right operand decides the result type: cell minus cell gives an offset, here (3-1, 4-1),
    // while cell minus offset gives another cell.
    EXPECT_EQ(RunText("cell - other"), CellOffset(2, 3).ToString());
    EXPECT_EQ(RunText("cell - offset"), PackedCell(3, 4, 2).SubtractOffset(CellOffset{6, 8}).ToString());
    // Packs three fields into one number, 300 + 40 + 2, so a swapped or wrong field changes the
    // result.
    EXPECT_EQ(Run("return cell.X * 100 + cell.Y * 10 + cell.Layer").AsNumber(), 342);
    // Comparing a cell with another type is simply false, whereas lengths raise an error for it.
    EXPECT_FALSE(Run("return cell == 5").AsBoolean());
    EXPECT_FALSE(Run("return cell == offset").AsBoolean());
    // Adding a zero offset gives a computed cell that must still equal the original, so equality
    // has to depend on the contents.
    EXPECT_TRUE(Run("return cell == cell + (other - other)").AsBoolean());
    EXPECT_EQ(RunText("cell"), PackedCell(3, 4, 2).ToString());
    std::string minus = ErrorOf("return cell - 1");
    EXPECT_NE(minus.find("PackedCell"), std::string::npos) << minus;
    EXPECT_NE(minus.find("ScriptNumber"), std::string::npos) << minus;
    EXPECT_NE(ErrorOf("return cell + cell").find("(PackedCell, PackedCell)"), std::string::npos);
    EXPECT_NE(ErrorOf("return cell.Z").find("'Z'"), std::string::npos);
    EXPECT_NE(ErrorOf("cell.X = 1"), "(no error)");
    EXPECT_EQ(Run("return cell.X").AsNumber(), 3); // a refused write changes nothing
}

TEST_F(ValueScriptTests, OffsetsScaleDivideNegateAndMeasure) {
    // sqrt(6*6 + 8*8) = 10.
    EXPECT_EQ(Run("return offset.Length").AsNumber(), 10);
    EXPECT_EQ(RunText("offset * 2"), CellOffset(12, 16).ToString());
    // Integer division drops the remainder: 6 / 4 gives 1.
    EXPECT_EQ(RunText("offset / 4"), CellOffset(1, 2).ToString());
    EXPECT_EQ(RunText("-offset"), CellOffset(-6, -8).ToString());
    EXPECT_EQ(RunText("offset - offset"), CellOffset(0, 0).ToString());
    // The C++ exception type must survive the trip through Lua, not just its message.
    EXPECT_THROW(runtime_.Run("return offset / 0", "test"), DivideByZeroError);
    std::string plusNumber = ErrorOf("return offset + 1");
    EXPECT_NE(plusNumber.find("(CellOffset, ScriptNumber)"), std::string::npos) << plusNumber;
    EXPECT_NE(ErrorOf("return offset * cell").find("(CellOffset, PackedCell)"), std::string::npos);
}

TEST_F(ValueScriptTests, AnglesLengthsPositionsAndOffsets) {
    // The expected value also goes through TurnAngle, so whatever its constructor does to 1256 or
    // -744 applies to both sides.
    EXPECT_EQ(Run("return (angle + quarter).Angle").AsNumber(), TurnAngle(1256).Angle());
    EXPECT_EQ(Run("return (quarter - angle).Angle").AsNumber(), TurnAngle(256 - 1000).Angle());
    EXPECT_NE(ErrorOf("return angle + 1").find("(TurnAngle, ScriptNumber)"), std::string::npos);

    // 1536 is 1 * 1024 + 512.
    EXPECT_EQ(RunText("length"), "1c512");
    EXPECT_EQ(Run("return (length * 2 - length / 3).Length").AsNumber(), 1536 * 2 - 512);
    EXPECT_TRUE(Run("return -length < length").AsBoolean());
    EXPECT_TRUE(Run("return length <= length").AsBoolean());
    EXPECT_NE(ErrorOf("return length < 5"), "(no error)");
    EXPECT_NE(ErrorOf("return length == cell"), "(no error)");
    EXPECT_NE(ErrorOf("return length + 1"), "(no error)");
    EXPECT_THROW(runtime_.Run("return length / 0", "test"), DivideByZeroError);

    EXPECT_EQ(RunText("pos + vec"), Int3Position(1024, 1024, 10).ToString());
    // Position minus position gives an offset: pos + vec is (1024, 1024, 10), so the difference is
    // (0, 1024, -10).
    EXPECT_EQ(RunText("pos - (pos + vec)"), Int3Offset(0, 1024, -10).ToString());
    EXPECT_EQ(RunText("pos - vec"), Int3Position(1024, 3072, -10).ToString());
    EXPECT_EQ(Run("return pos.Z + pos.Y").AsNumber(), 2048);
    // Evaluated left to right: (0, -2048, 20), then divided by 4.
    EXPECT_EQ(RunText("vec * 2 / 4"), Int3Offset(0, -512, 5).ToString());
    EXPECT_EQ(RunText("-vec"), Int3Offset(0, 1024, -10).ToString());
    // Yaw comes back as a wrapped angle, so its own Angle field can be read in the same
    // expression.
    EXPECT_EQ(Run("return vec.Yaw.Angle").AsNumber(), Int3Offset(0, -1024, 10).Yaw().Angle());
    EXPECT_THROW(runtime_.Run("return vec / 0", "test"), DivideByZeroError);
    EXPECT_NE(ErrorOf("return pos + pos").find("(Int3Position, Int3Position)"), std::string::npos);
    EXPECT_NE(ErrorOf("pos.X = 3"), "(no error)");
}

} // namespace ScriptValueConversionsTests
} // namespace Veltor

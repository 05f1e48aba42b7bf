/*
 * Runs short Lua expressions against the script tables that build cells, offsets, positions and
 * lengths, and compares the converted results with values built in C++. The fixture hands a filled
 * type registry and a started world to a script context, and its helper turns one expression into
 * one typed value. The layer test builds its own world and context, because it needs a cell index
 * that really is a cell map.
 */
#include "Veltor.Mods.Common/Scripting/Globals/ScriptCellGlobals.h"
#include "Veltor.Mods.Common/Scripting/Globals/ScriptCellOffsetGlobals.h"
#include "Veltor.Mods.Common/Scripting/Globals/ScriptLengthGlobals.h"
#include "Veltor.Mods.Common/Scripting/Globals/ScriptOffsetGlobals.h"
#include "Veltor.Mods.Common/Scripting/Globals/ScriptPositionGlobals.h"

#include "Veltor.Game/Scripting/LuaRuntime.h"
#include "Veltor.Game/Scripting/ScriptContext.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"
#include "Veltor.Mods.Common/Movement/Cells/WorldCellMap.h"

#include "../../Helpers/RulesWorld.h"
#include "../../Movement/CellMapFixtures.h"
#include "GlobalTableTesting.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace ScriptValueGlobalsTests {

// The five value tables over the small rules world, whose cell index is
// no cell map (so it defines no further cell layers).
class ScriptValueGlobalsTest : public ::testing::Test {
protected:
    ScriptValueGlobalsTest() {
        rules.Start();
        types.Add<ScriptCellGlobals>();
        types.Add<ScriptCellOffsetGlobals>();
        types.Add<ScriptPositionGlobals>();
        types.Add<ScriptOffsetGlobals>();
        types.Add<ScriptLengthGlobals>();
        ScriptContextOptions options;
        options.OpenLogChannel = [](std::string_view, std::string_view) {};
        options.WriteOutput = [](std::string_view) {};
        context = std::make_unique<ScriptContext>(rules.World(), nullptr, types, std::vector<std::string>{},
                                                  std::move(options));
    }
    // Disposes the context while the world and registry it was built over still exist; the members
    // themselves go afterwards, in reverse order of declaration.
    ~ScriptValueGlobalsTest() override { context->Dispose(); }

    // Puts return in front of the code, so it must be an expression. A failed conversion is
    // reported with the code and the test goes on, since a fatal assertion cannot be used in a
    // function that returns a value.
    template <class T>
    T Value(const std::string& code) {
        T value{};
        EXPECT_TRUE(
            ScriptValueConversions::TryGetHostValueAs(context->Runtime()->Run("return " + code, "t").at(0), value))
            << code;
        return value;
    }

    Testing::RulesWorld rules;
    TypeRegistry types;
    std::unique_ptr<ScriptContext> context;
};

TEST_F(ScriptValueGlobalsTest, TablesBuildTheirValues) {
    const PackedCell cell = Value<PackedCell>("Cell.New(1, 2)");
    EXPECT_EQ(cell.X(), 1);
    EXPECT_EQ(cell.Y(), 2);
    EXPECT_EQ(cell.Layer(), 0);
    // x starts at bit 20, y takes 12 bits from bit 8 and the layer has the low byte: -1 and -1
    // give 0xFFF00000 | 0x000FFF00, with layer 0.
    EXPECT_EQ(static_cast<uint32_t>(Value<PackedCell>("Cell.New(-1, -1)").Bits()), 0xFFFFFF00u);
    // x is not masked: its high bits fall off the shift.
    EXPECT_EQ(Value<PackedCell>("Cell.New(4097, 0)").X(), 1);
    EXPECT_EQ(Value<PackedCell>("Cell.Zero()"), PackedCell::Zero);
    EXPECT_EQ(Value<CellOffset>("CellOffset.New(-3, 4)"), CellOffset(-3, 4));
    EXPECT_EQ(Value<CellOffset>("CellOffset.Zero()"), CellOffset::Zero);
    EXPECT_EQ(Value<Int3Position>("Position.New(1, -2, 3)"), Int3Position(1, -2, 3));
    EXPECT_EQ(Value<Int3Position>("Position.Zero()"), Int3Position::Zero);
    EXPECT_EQ(Value<Int3Offset>("Offset.New(4, 5, -6)"), Int3Offset(4, 5, -6));
    EXPECT_EQ(Value<Int3Offset>("Offset.Zero()"), Int3Offset::Zero);
    EXPECT_EQ(Value<WorldLength>("Length.New(-7)").Length, -7);
    // A cell is 1024 units long, so 3 cells give 3 * 1024 = 3072.
    EXPECT_EQ(Value<WorldLength>("Length.FromCells(3)").Length, 3072);
    // 2097152 is 2^21, and times 2^10 that is 2^31, one more than an int32_t holds: the product
    // wraps to the minimum instead of failing.
    EXPECT_EQ(Value<WorldLength>("Length.FromCells(2097152)").Length, std::numeric_limits<int32_t>::min());
}

TEST_F(ScriptValueGlobalsTest, OnlyOtherLayersNeedTheWorldsCellMap) {
    // Layer 0 never asks the cell index; any other layer needs a cell map.
    EXPECT_EQ(Value<PackedCell>("Cell.NewOnLayer(5, 6, 0)"), PackedCell(5, 6, 0));
    // y is cut to 12 bits, so the sign bits of -1 do not spill into x: 0x00300000 | 0x000FFF00 =
    // 0x003FFF00.
    const PackedCell wrapped = Value<PackedCell>("Cell.NewOnLayer(3, -1, 0)");
    EXPECT_EQ(static_cast<uint32_t>(wrapped.Bits()), (3u << 20) | (0xFFFu << 8));
    EXPECT_EQ(wrapped.Layer(), 0);
    EXPECT_THROW(context->Runtime()->Run("return Cell.NewOnLayer(5, 6, 1)", "t"), Error);
}

// A cell map whose layer array holds the ground slot, an empty slot and a
// layer carrying byte 2.
TEST(ScriptCellLayers, OtherLayersAreCheckedAgainstTheCellMap) {
    Testing::CellMapWorld w(8, 8, {std::make_shared<WorldCellMapConfig>(), std::make_shared<Testing::MadeBy>([] {
                                       return std::make_unique<Testing::FlatLayer>(2);
                                   })});
    // The slots are indexed by layer byte, so size 3 makes 3 the first byte past the end, which
    // the refusals below rely on.
    ASSERT_EQ(WorldCellMap::MovementLayersOf(*w.world).size(), 3u);
    TypeRegistry types;
    types.Add<ScriptCellGlobals>();
    ScriptContext context(*w.world, nullptr, types, {}, GlobalTableTesting::QuietOptions());

    PackedCell onLayer;
    ASSERT_TRUE(ScriptValueConversions::TryGetHostValueAs(
        context.Runtime()->Run("return Cell.NewOnLayer(5, 6, 2)", "t").at(0), onLayer));
    EXPECT_EQ(onLayer, PackedCell(5, 6, 2));
    // An empty slot, the array's length and a byte past it are refused alike.
    for (const char* layer : {"1", "3", "200"})
        EXPECT_EQ(GlobalTableTesting::ErrorOf(context, std::string("Cell.NewOnLayer(5, 6, ") + layer + ")"),
                  std::string("The map defines no cell layer ") + layer +
                      "; its layers are: 0 (Ground), 2 (OffsetHeight).");
    context.Dispose();
}

} // namespace ScriptValueGlobalsTests
} // namespace Veltor::Common

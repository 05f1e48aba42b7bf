#include "Veltor.Game/Scripting/LuaTableSort.h"

#include "Veltor.Game/Scripting/LuaRuntime.h"
#include "Veltor.Game/Scripting/ScriptError.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

namespace Veltor {
namespace LuaTableSortTests {

// Makes lists of records {k = key, id = position} and sorts them by k, with
// an order function or by a __lt of the records; returns the ids in their
// sorted order, after checking that the keys ascend and nothing was lost.
// The layouts: keys drawn at random (an own generator, so that every
// runtime makes the same list), keys already in order, keys in reverse.
const char* const SortScript = R"(
    local meta = {__lt = function(a, b) return a.k < b.k end}
    function SortedIds(n, distinct, layout, seed, byMeta)
        local t, state = {}, seed
        for i = 1, n do
            local key
            if layout == 'random' then
                state = (state * 1103515245 + 12345) % 2147483648
                key = state % distinct
            elseif layout == 'ascending' then
                key = (i - 1) * distinct // n
            else
                key = (n - i) * distinct // n
            end
            t[i] = byMeta and setmetatable({k = key, id = i}, meta) or {k = key, id = i}
        end
        if byMeta then table.sort(t) else table.sort(t, function(a, b) return a.k < b.k end) end
        local ids, seen = {}, {}
        for i = 1, n do
            if i > 1 and t[i].k < t[i - 1].k then error('out of order at ' .. i) end
            if seen[t[i].id] then error('id twice: ' .. t[i].id) end
            seen[t[i].id] = true
            ids[i] = t[i].id
        end
        return table.concat(ids, ',')
    end
)";

struct SortCase {
    int64_t Size;
    int64_t Distinct;
    const char* Layout;
    int64_t Seed;
    bool ByMeta;
};

const SortCase SortCases[] = {
    {1, 1, "random", 1, false},          {2, 1, "random", 2, false},           {3, 2, "random", 3, false},
    {4, 2, "random", 4, false},          {10, 3, "random", 5, false},          {99, 5, "random", 6, false},
    {100, 5, "random", 7, false},        {101, 7, "random", 8, true},          {1000, 250, "ascending", 0, false},
    {1000, 250, "descending", 0, false}, {1000, 1, "random", 9, false},        {2500, 4, "random", 10, true},
    {4096, 16, "random", 11, false},     {7777, 3, "ascending", 0, true},      {10000, 2, "random", 12, false},
    {10000, 100, "random", 13, false},   {10000, 2500, "ascending", 0, false},
};

std::string SortedIds(LuaRuntime& runtime, const SortCase& c) {
    const std::vector<ScriptValue> arguments{ScriptValue::Integer(c.Size), ScriptValue::Integer(c.Distinct),
                                             ScriptValue::String(c.Layout), ScriptValue::Integer(c.Seed),
                                             ScriptValue::Boolean(c.ByMeta)};
    return runtime.Call(runtime.GetGlobal("SortedIds"), arguments).at(0).AsString();
}

std::vector<std::string> AllOrders() {
    LuaRuntime runtime;
    runtime.Run(SortScript, "sort.lua");
    std::vector<std::string> orders;
    for (const SortCase& c : SortCases) orders.push_back(SortedIds(runtime, c));
    return orders;
}

// The orders of a child process, written to a pipe, one a line.
std::vector<std::string> OrdersOfAnotherProcess() {
    int ends[2];
    if (::pipe(ends) != 0) return {};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(ends[0]);
        std::string text;
        for (const std::string& order : AllOrders()) text += order + "\n";
        for (std::size_t written = 0; written < text.size();) {
            const ssize_t put = ::write(ends[1], text.data() + written, text.size() - written);
            if (put <= 0) ::_exit(1);
            written += static_cast<std::size_t>(put);
        }
        ::_exit(0);
    }
    ::close(ends[1]);
    std::string text;
    char buffer[65536];
    for (ssize_t got; (got = ::read(ends[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(got));
    ::close(ends[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    std::vector<std::string> orders;
    for (std::size_t at = 0, end; (end = text.find('\n', at)) != std::string::npos; at = end + 1)
        orders.push_back(text.substr(at, end - at));
    return orders;
}

// Equal keys must land in one order on every peer: in a second sort of the
// same list, in another runtime and in another process.
TEST(LuaTableSortTests, EqualKeysSortAlikeInEveryRuntimeAndProcess) {
    LuaRuntime runtime;
    runtime.Run(SortScript, "sort.lua");
    std::vector<std::string> first;
    for (const SortCase& c : SortCases) {
        first.push_back(SortedIds(runtime, c));
        EXPECT_EQ(SortedIds(runtime, c), first.back()) << c.Size << " " << c.Layout;
    }
    EXPECT_EQ(AllOrders(), first);
    const std::vector<std::string> other = OrdersOfAnotherProcess();
    ASSERT_EQ(other.size(), first.size());
    for (std::size_t i = 0; i < first.size(); ++i)
        EXPECT_EQ(other[i], first[i]) << SortCases[i].Size << " " << SortCases[i].Layout;
}

TEST(LuaTableSortTests, SortsAsTheLibraryDocumentsIt) {
    struct Case {
        const char* Script;
        const char* Expected;
    };
    const Case cases[] = {
        {"local t = {5, 3, 9, 1, 1, 7} table.sort(t) return table.concat(t, ' ')", "1 1 3 5 7 9"},
        {"local t = {'pear', 'Apple', 'fig', 'apple'} table.sort(t) return table.concat(t, ' ')",
         "Apple apple fig pear"},
        {"local t = {2.5, -1, 10, 3} table.sort(t, function(a, b) return a > b end) return table.concat(t, ' ')",
         "10 3 2.5 -1"},
        {"local t = {} table.sort(t) local u = {4} table.sort(u, nil) return #t .. ' ' .. u[1]", "0 4"},
        // Through the metamethods of a proxy, as the library does.
        {R"(local data = {3, 1, 2}
            local proxy = setmetatable({}, {__index = data, __newindex = data, __len = function() return #data end})
            table.sort(proxy) return table.concat(data, ' '))",
         "1 2 3"},
    };
    LuaRuntime runtime;
    for (const Case& c : cases) EXPECT_EQ(runtime.Run(c.Script, "sort.lua").at(0).AsString(), c.Expected) << c.Script;
}

TEST(LuaTableSortTests, BadListsOrdersAndComparisonsAreErrors) {
    struct Case {
        const char* Script;
        const char* Message;
    };
    const Case cases[] = {
        {"table.sort(nil)", "sort.lua:1: bad argument #1 to 'sort' (table expected, got nil)"},
        {"table.sort({3, 2, 1}, 5)", "sort.lua:1: bad argument #2 to 'sort' (function expected, got number)"},
        {"local t = {} for i = 1, 20 do t[i] = i % 3 end table.sort(t, function() return true end)",
         "sort.lua:1: invalid order function for sorting"},
        {"local t = {} for i = 1, 20 do t[i] = 1 end table.sort(t, function(a, b) return a <= b end)",
         "sort.lua:1: invalid order function for sorting"},
        // Comparisons fail within the sort, where Lua gives no position.
        {"table.sort({1, 'x', 2, 3})", "attempt to compare"},
        {"table.sort({{}, {}, {}})", "attempt to compare two table values"},
        {"table.sort({3, 2, 1}, function(a, b) error('broken order') end)", "sort.lua:1: broken order"},
    };
    LuaRuntime runtime;
    for (const Case& c : cases) {
        try {
            runtime.Run(c.Script, "sort.lua");
            ADD_FAILURE() << "no error: " << c.Script;
        } catch (const ScriptError& e) {
            EXPECT_EQ(std::string(e.what()).rfind(c.Message, 0), 0u) << e.what();
        }
    }
    // A script may catch them and go on.
    EXPECT_FALSE(runtime.Run("return pcall(table.sort, {1, {}, 2})", "caught.lua").at(0).AsBoolean());
    EXPECT_EQ(runtime.Run("local t = {2, 1} table.sort(t) return t[1]", "after.lua").at(0).AsNumber(), 1);
}

// The comparisons of a sort without an order function run no script
// instructions; they are charged all the same, so one call cannot sort
// for longer than the budget allows.
TEST(LuaTableSortTests, SortingCountsAgainstTheInstructionBudget) {
    LuaRuntime runtime;
    runtime.Run("list = {} for i = 1, 1000000 do list[i] = (i * 7919) % 1000003 end", "fill.lua");
    try {
        runtime.Run("table.sort(list)", "sort.lua");
        FAIL() << "the sort ran past the budget";
    } catch (const ScriptError& e) {
        EXPECT_NE(std::string(e.what()).find("instructions"), std::string::npos) << e.what();
    }
    // A sort within the budget goes through, in a fresh call.
    EXPECT_EQ(runtime
                  .Run("local t = {} for i = 1, 50000 do t[i] = (i * 7919) % 50021 end table.sort(t) "
                       "for i = 2, #t do if t[i] < t[i - 1] then return false end end return true",
                       "small.lua")
                  .at(0)
                  .AsBoolean(),
              true);
}

} // namespace LuaTableSortTests
} // namespace Veltor

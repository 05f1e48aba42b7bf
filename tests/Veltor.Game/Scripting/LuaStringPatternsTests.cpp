/*
 * Runs short Lua chunks in a LuaRuntime and compares what comes back with tables of expected text.
 * Results turns the values of an expression into one line, and ErrorOf turns a raised ScriptError
 * into its message, so two of the tests are a list of cases and a loop over it. The last test
 * drives matching into the instruction budget and checks that two fresh runtimes stop at the same
 * count.
 */
#include "Veltor.Game/Scripting/LuaStringPatterns.h"

#include "Veltor.Game/Scripting/LuaRuntime.h"
#include "Veltor.Game/Scripting/ScriptError.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Veltor {
namespace LuaStringPatternsTests {

// The text of every value a chunk returns, joined by spaces.
std::string Results(LuaRuntime& runtime, const std::string& code) {
    std::string text;
    // The prefix makes the code an expression list, so a case that needs statements wraps them in
    // a function and calls it on the spot.
    for (const ScriptValue& value : runtime.Run("return " + code, "patterns.lua")) {
        if (!text.empty()) text += ' ';
        text += LuaRuntime::TextOf(value);
    }
    return text;
}

// Only a ScriptError becomes text; any other exception leaves the helper and fails the test.
std::string ErrorOf(LuaRuntime& runtime, const std::string& code) {
    try {
        runtime.Run(code, "patterns.lua");
    } catch (const ScriptError& e) {
        return e.what();
    }
    // None of the searched message fragments occurs in this text, so a chunk that ends normally
    // fails its check.
    return "(no error)";
}

// The pattern language and the results of the four functions.
TEST(LuaStringPatternsTests, FindMatchGmatchAndGsubKeepTheLanguage) {
    struct Case {
        std::string Code;
        std::string Expected;
    };
    // Positions count from 1 and include both ends, so an empty match at the start reads "1 0".
    // gsub returns its text and then the number of matches: the empty pattern matches 'abc' before
    // each letter and at the end, which gives "-a-b-c- 4". A match counts even when its
    // replacement is false or absent and the text stays as it was.
    const std::vector<Case> cases = {
        {"('hello world'):find('o w')", "5 7"},
        {"('hello'):find('l+')", "3 4"},
        {"('hello'):find('xyz')", "nil"},
        {"('a.b'):find('.', 1, true)", "2 2"},
        {"('a.b'):find('.', 2)", "2 2"},
        {"('abc'):find('c', -1)", "3 3"},
        {"('abc'):find('b', 10)", "nil"},
        {"('abc'):find('')", "1 0"},
        {"('key = value'):find('(%w+)%s*=%s*(%w+)')", "1 11 key value"},
        {"('key = value'):match('(%w+)%s*=%s*(%w+)')", "key value"},
        {"('  trim me  '):match('^%s*(.-)%s*$')", "trim me"},
        {"('xaby'):match('^a')", "nil"},
        {"('f(a(b)c)d'):match('%b()')", "(a(b)c)"},
        {"('THE (quick) fox'):find('%f[%a]%a+', 5)", "6 10"},
        {"('hello'):match('()ll()')", "3 5"},
        {"('abcabc'):match('(abc)%1')", "abc"},
        {"('x=1, y=22'):match('%d+$')", "22"},
        {"('[a-c]'):match('[%[%]]')", "["},
        {"('Z09z'):match('[^%d]+', 2)", "z"},
        {"('a1-b2'):match('[a-b%-]+')", "a"},
        {"('AbC'):match('%u%l%u')", "AbC"},
        {"('tab\\there'):match('%s')", "\t"},
        {"('hello world'):gsub('o', '0')", "hell0 w0rld 2"},
        {"('abc'):gsub('%w', '%0%0')", "aabbcc 3"},
        {"('hello world'):gsub('(%w+)', '<%1>')", "<hello> <world> 2"},
        {"('abc'):gsub('', '-')", "-a-b-c- 4"},
        {"('$name is $age'):gsub('%$(%w+)', {name = 'Ann', age = 5})", "Ann is 5 2"},
        {"('$name $x'):gsub('%$(%w+)', {name = 'Ann'})", "Ann $x 2"},
        {"('abc'):gsub('%w', function(c) return c:upper() end, 2)", "ABc 2"},
        {"('abc'):gsub('%w', function() return false end)", "abc 3"},
        {"('50%'):gsub('%%', ' percent')", "50 percent 1"},
        {"('aaa'):gsub('^a', 'b')", "baa 1"},
        {"(function() local t = {} for w in ('one two  three'):gmatch('%a+') do t[#t + 1] = w end "
         "return table.concat(t, ',') end)()",
         "one,two,three"},
        {"(function() local t = {} for k, v in ('a=1, b=2'):gmatch('(%w+)=(%w+)') do t[#t + 1] = k .. v end "
         "return table.concat(t, ',') end)()",
         "a1,b2"},
        {"(function() local n = 0 for _ in ('abc'):gmatch('') do n = n + 1 end return n end)()", "4"},
        {"(function() local t = {} for w in ('ab cd'):gmatch('%a+', 2) do t[#t + 1] = w end "
         "return table.concat(t, ',') end)()",
         "b,cd"},
    };
    LuaRuntime runtime;
    // One runtime can serve the whole list because the cases keep their variables local.
    for (const Case& c : cases) EXPECT_EQ(Results(runtime, c.Code), c.Expected) << c.Code;
}

TEST(LuaStringPatternsTests, MalformedPatternsAndOversizedTextsAreNamed) {
    struct Case {
        std::string Code;
        std::string Error;
    };
    // One byte over the limit is the shortest text that must be refused. The expected messages
    // spell the limits out as 262144 and 1024, so a change to either constant must be made there
    // too.
    const std::string longSubject = "string.rep('a', " + std::to_string(LuaStringPatterns::MaxSubjectBytes + 1) + ")";
    const std::string longPattern = "string.rep('a', " + std::to_string(LuaStringPatterns::MaxPatternBytes + 1) + ")";
    // The last case opens 40 nested captures in a pattern of only 81 bytes, well within the length
    // limit, so it is the number of captures that fails.
    const std::vector<Case> cases = {
        {"('x'):find('[')", "missing ']'"},
        {"('x'):find('%')", "ends with '%'"},
        {"('x'):match('%1')", "invalid capture index"},
        {"('x'):match(')')", "invalid pattern capture"},
        {"('x'):match('%b')", "missing arguments to '%b'"},
        {"('x'):match('%fx')", "missing '[' after '%f'"},
        {"('abc'):gsub('b', '%2')", "invalid capture index"},
        {"('abc'):gsub('b', '%x')", "invalid use of '%' in replacement string"},
        {"('abc'):gsub('b', true)", "string/function/table"},
        {"('abc'):gsub('(b)', function() return {} end)", "invalid replacement value"},
        {"(" + longSubject + "):find('a')", "longer than the 262144 allowed"},
        {"('a'):match(" + longPattern + ")", "longer than the 1024 allowed"},
        {"('a'):match(string.rep('(', 40) .. 'a' .. string.rep(')', 40))", "too many captures"},
    };
    LuaRuntime runtime;
    for (const Case& c : cases) {
        const std::string error = ErrorOf(runtime, c.Code);
        // A fragment is enough, since the message may carry other text around it, such as the
        // position.
        EXPECT_NE(error.find(c.Error), std::string::npos) << c.Code << ": " << error;
    }
}

// A pattern that backtracks without end is stopped by the budget, also
// when the script catches the error; matches that cost much are charged, so
// a loop of them stops after the same number of rounds everywhere.
TEST(LuaStringPatternsTests, BacktrackingIsStoppedByTheInstructionBudget) {
    // The subject has no 'b', so each lazy '.-' is tried at ever greater lengths. The global is
    // set after the pcall and stays nil only if the error passes through it.
    const std::string caught = "local s = string.rep('a', 1024) pcall(string.find, s, '.-.-.-.-b') survived = true";
    // The counter goes up before the find, so the round that is cut off is counted as well.
    const std::string rounds = R"(
        rounds = 0
        local s = string.rep('a', 64)
        while true do
            rounds = rounds + 1
            s:find('.-.-b')
        end
    )";
    std::vector<double> reached;
    for (int i = 0; i < 2; ++i) {
        // A new runtime for each pass, so the second count owes nothing to the first.
        LuaRuntime runtime;
        std::string error = ErrorOf(runtime, caught);
        EXPECT_NE(error.find("instructions"), std::string::npos) << error;
        EXPECT_TRUE(runtime.GetGlobal("survived").IsNil());
        error = ErrorOf(runtime, rounds);
        EXPECT_NE(error.find("instructions"), std::string::npos) << error;
        reached.push_back(runtime.GetGlobal("rounds").AsNumber());
        // The next call has its budget again.
        EXPECT_EQ(Results(runtime, "('ab'):find('b')"), "2 2");
    }
    EXPECT_EQ(reached[0], reached[1]);
    // More than one round shows that a single find fits the budget; fewer than 1000 shows that the
    // matching is charged, not just the few instructions of the loop.
    EXPECT_GT(reached[0], 1);
    EXPECT_LT(reached[0], 1000);
}

} // namespace LuaStringPatternsTests
} // namespace Veltor

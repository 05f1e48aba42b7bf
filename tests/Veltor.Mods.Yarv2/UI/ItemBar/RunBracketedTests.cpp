/*
 * Checks that RunBracketed calls its context and its three callbacks in a fixed order and refuses
 * missing arguments before it touches the context. The opened value goes to the begin callback,
 * the current value to each visit, and the closed value to the end callback, whose return value is
 * the result. One log shared by the context and the callbacks makes the order visible across both.
 */
#include "Veltor.Mods.Yarv2/UI/ItemBar/RunBracketed.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Veltor::Yarv2 {
namespace RunBracketedTests {

// Writes every call it gets into one shared log.
struct LoggingContext {
    // The results 10 and 20 differ, so a log entry shows which of the two values a callback was
    // handed.
    int OpenBracket(bool flag) {
        log.push_back(flag ? "open+" : "open-");
        return 10;
    }
    int BracketCurrent() {
        log.push_back("current");
        return 20;
    }
    std::string CloseBracket() {
        log.push_back("close");
        return "closed";
    }
    std::vector<std::string> log;
};

TEST(RunBracketed, OpensVisitsEveryElementWithTheCurrentValueAndEndsOnTheClosedBracket) {
    LoggingContext context;
    const std::vector<int> items = {0, 1, 2};
    const std::string result = RunBracketed<int, std::string>(
        context, true, &items, [&](int opened) { context.log.push_back("begin " + std::to_string(opened)); },
        [&](const int& item, int current) {
            context.log.push_back("each " + std::to_string(item) + "@" + std::to_string(current));
        },
        [&](std::string closed) { return closed + "!"; });
    EXPECT_EQ(result, "closed!");
    // "current" appears once, after begin and before the first visit, so the value is fetched a
    // single time and reused for every element.
    EXPECT_EQ(context.log, (std::vector<std::string>{"open+", "begin 10", "current", "each 0@20", "each 1@20",
                                                     "each 2@20", "close"}));
}

TEST(RunBracketed, AMissingArgumentIsNamedInOrderBeforeTheBracketOpens) {
    // Empty but present, so it counts as given; only a null pointer is a missing list. For the
    // callbacks, a std::function without a target is the missing one.
    const std::vector<int> items;
    const std::function<void(int)> begin = [](int) {};
    const std::function<void(const int&, int)> each = [](const int&, int) {};
    const std::function<std::string(std::string)> end = [](std::string s) { return s; };
    const std::function<void(int)> noBegin;
    const std::function<void(const int&, int)> noEach;
    const std::function<std::string(std::string)> noEnd;
    struct Case {
        const std::vector<int>* items;
        const std::function<void(int)>* begin;
        const std::function<void(const int&, int)>* each;
        const std::function<std::string(std::string)>* end;
        const char* named;
    };
    // Each case supplies one argument more than the last and leaves all later ones missing. The
    // name reported must therefore be the first missing one in the order items, begin, each, end.
    for (const Case& c :
         {Case{nullptr, &noBegin, &noEach, &noEnd, "items"}, Case{&items, &noBegin, &noEach, &noEnd, "begin"},
          Case{&items, &begin, &noEach, &noEnd, "each"}, Case{&items, &begin, &each, &noEnd, "end"}}) {
        LoggingContext context;
        try {
            RunBracketed<int, std::string>(context, false, c.items, *c.begin, *c.each, *c.end);
            // Reached only if the call returned without throwing.
            ADD_FAILURE() << c.named;
        } catch (const ArgumentNullError& error) {
            EXPECT_EQ(error.ParamName(), c.named);
        }
        EXPECT_TRUE(context.log.empty()) << c.named;
    }
}

} // namespace RunBracketedTests
} // namespace Veltor::Yarv2

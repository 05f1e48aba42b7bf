/*
 * Runs small probe checks through the lint runner and verifies what it reports. The runner picks
 * the types in a registry that implement the requested check interface, creates them and passes
 * each to a callback. An exception from a check becomes one more error line, and the following
 * checks still run. The second test covers the text made from an exception, including one that is
 * not an error class.
 */
#include "Veltor.Game/Context/LintCheckRun.h"

#include "Veltor.Game/Content/Manifest/ContentManifest.h"
#include "Veltor.Game/Scripting/ScriptError.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"

#include "TestSupport/Content/MemoryPackage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Veltor {
namespace LintCheckRunTests {

// A kind of check for the runner to find.
class ProbeCheck {
public:
    using Report = LintCheckRun::Report;
    virtual ~ProbeCheck() = default;
    // The description is built on the first call and kept in a static reference, so callers share
    // one TypeInfo.
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<ProbeCheck>("ProbeCheck");
        return info;
    }
    virtual void Run(const Report& onError, const Report& onWarning, int value) = 0;
};

// Reports three errors and then throws, to show that reports made before a failure survive it.
class ThreeThenBreaks final : public Object, public ProbeCheck {
public:
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<ThreeThenBreaks>("ThreeThenBreaks").Interface<ProbeCheck>().Creatable();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    void Run(const Report& onError, const Report&, int value) override {
        // With the value 2 used below, this reports "problem 2", "problem 4" and "problem 6".
        for (int i = 1; i <= 3; ++i) onError("problem " + std::to_string(i * value));
        throw InvalidOperationError("the check broke");
    }
};

class WarnsOnce final : public Object, public ProbeCheck {
public:
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<WarnsOnce>("WarnsOnce").Interface<ProbeCheck>().Creatable();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    void Run(const Report&, const Report& onWarning, int value) override {
        onWarning("odd value " + std::to_string(value));
    }
};

// Not a check: the runner never lists it.
class Bystander final : public Object {
public:
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Bystander>("Bystander").Creatable();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// Collects reports as owned strings, since a string_view may not outlive the call. The reporters
// capture this, so a copied Lines would still write into the original's lists.
struct Lines {
    std::vector<std::string> Errors;
    std::vector<std::string> Warnings;
    LintCheckRun::Report OnError = [this](std::string_view m) { Errors.emplace_back(m); };
    LintCheckRun::Report OnWarning = [this](std::string_view m) { Warnings.emplace_back(m); };
};

TEST(LintCheckRunTest, AFailingCheckKeepsItsReportsAndTheNextCheckRuns) {
    TypeRegistry registry;
    registry.Add<ThreeThenBreaks>();
    // Registered between the two checks, it would have to be skipped for the expected counts to
    // hold.
    registry.Add<Bystander>();
    registry.Add<WarnsOnce>();
    ContentManifest manifest(
        "p", Veltor::Testing::Package("pkg", {{"manifest.yaml", "Packages: Default\nContextObject: Rules\n"}}),
        "manifest.yaml");
    ObjectCreator creator(manifest, registry);
    Lines lines;
    // The runner gets the same error reporter as the checks, so its own failure line lands after
    // theirs in one list.
    LintCheckRun::RunEach<ProbeCheck>(creator, lines.OnError,
                                      [&](ProbeCheck& check) { check.Run(lines.OnError, lines.OnWarning, 2); });
    // Three reports plus the runner's line for the exception make four. ASSERT stops the test here
    // if the indexes below would be out of range.
    ASSERT_EQ(lines.Errors.size(), 4u);
    EXPECT_EQ(lines.Errors[0], "problem 2");
    EXPECT_EQ(lines.Errors[2], "problem 6");
    // The line joins the type name of the check, " failed: " and the full text of the exception.
    EXPECT_EQ(lines.Errors[3], "ThreeThenBreaks failed: Veltor::InvalidOperationError: the check broke");
    EXPECT_EQ(lines.Warnings, (std::vector<std::string>{"odd value 2"}));
}

TEST(LintCheckRunTest, TheFullTextOfAnErrorIsOneLine) {
    // The message and the trace are joined by " at ". Line breaks within the trace become " | ",
    // the leading tabs are dropped, and the final newline leaves no separator behind.
    const std::string script = LintCheckRun::FullText(
        std::make_exception_ptr(ScriptError("bad call", "stack traceback:\n\tmap.lua:3\n\tmap.lua:9\n")));
    EXPECT_EQ(script, "Veltor::ScriptError: bad call at stack traceback: | map.lua:3 | map.lua:9");
    // A thrown int carries no message or class name to print, so a fixed text stands in.
    EXPECT_EQ(LintCheckRun::FullText(std::make_exception_ptr(42)), "an error of an unknown type");
}

} // namespace LintCheckRunTests
} // namespace Veltor

/*
 * Covers how launch words of the form Override.Field=value are written into the fields of a live
 * object. Two small option classes, one derived from the other, describe their fields through
 * TypeInfo, and the tests pass an object with a LaunchArguments list to ApplyLaunchOverrides and
 * read the fields back. The prefixed variant adds a handler, which decides what becomes of a value
 * that does not convert.
 */
#include "Veltor.Game/Settings/LaunchOverrides.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Veltor {
namespace LaunchOverridesTests {

class BaseOptions : public Object {
public:
    int32_t Port = 1;
    static const TypeInfo& StaticType() {
        // The static reference makes the description run once, on the first call; later calls
        // return the same TypeInfo.
        static const TypeInfo& info = TypeInfo::Describe<BaseOptions>("BaseOptions").Field("Port", &BaseOptions::Port);
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

class HostOptions : public BaseOptions {
public:
    std::string Name = "host";
    bool Dedicated = false;
    float hidden_ = 0.5f;
    static const TypeInfo& StaticType() {
        // Base links the parent's description, which is how Override.Port reaches a field that
        // this class does not list itself.
        static const TypeInfo& info = TypeInfo::Describe<HostOptions>("HostOptions")
                                          .Base<BaseOptions>()
                                          .Field("Name", &HostOptions::Name)
                                          .Field("Dedicated", &HostOptions::Dedicated)
                                          .NonPublicField("hidden", &HostOptions::hidden_);
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

TEST(LaunchOverrides, SetsPublicFieldsOfTheClassAndItsBasesByExactName) {
    HostOptions options;
    // Name=plain stands last and has no prefix: if the prefix were not required, it would replace
    // 'lan party'.
    LaunchArguments arguments({"Override.Name=lan party", "Override.Port=4321", "Override.dedicated=True",
                               "Override.hidden=2", "Name=plain"});
    ApplyLaunchOverrides(&options, &arguments);
    EXPECT_EQ(options.Name, "lan party");
    EXPECT_EQ(options.Port, 4321);
    EXPECT_FALSE(options.Dedicated) << "a key in another letter case is not found";
    EXPECT_EQ(options.hidden_, 0.5f) << "non-public fields are not overridden";
}

TEST(LaunchOverrides, NeedsATargetOnlyWhenThereAreArguments) {
    LaunchArguments arguments({"Override.Port=2"});
    EXPECT_NO_THROW(ApplyLaunchOverrides(nullptr, nullptr));
    EXPECT_THROW(ApplyLaunchOverrides(nullptr, &arguments), NullReferenceError);
}

TEST(LaunchOverrides, ABadValueRaisesOrGoesToTheHandler) {
    HostOptions options;
    // The bad value comes before a good one, so the handler run below can show that work goes on
    // after a failure.
    LaunchArguments arguments({"Override.Port=many", "Override.Name=kept going"});
    EXPECT_THROW(ApplyLaunchOverrides(&options, &arguments), ContentError);
    EXPECT_EQ(options.Port, 1);

    std::vector<std::string> failures;
    // The handler returns without raising, so Port is skipped and Name is still set. It receives
    // the full key with its prefix and the unconverted text, hence 'Port|Override.Port|many'.
    ApplyPrefixedLaunchOverrides(
        options, arguments, LaunchOverridePrefix,
        [&](const FieldInfo& field, std::string_view key, std::string_view value, const Error&) {
            failures.push_back(field.Name() + "|" + std::string(key) + "|" + std::string(value));
        });
    EXPECT_EQ(failures, std::vector<std::string>{"Port|Override.Port|many"});
    EXPECT_EQ(options.Port, 1);
    EXPECT_EQ(options.Name, "kept going");
}

} // namespace LaunchOverridesTests
} // namespace Veltor

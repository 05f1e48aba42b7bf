/*
 * Covers how an entity's facing is put together from its creation values. FacingProvider turns a
 * value set and a component configuration into a function: the plain facing is added to a value
 * meant for that configuration, either fixed or from a provider, and a default is used when there
 * is neither. The set is read when the function is built, but providers and the configuration's
 * default are asked again on each call. Further tests cover matching by instance name, the value
 * without the plain facing, and the facing at creation.
 */
#include "Veltor.Mods.Common/Geometry/FacingProvider.h"

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeIndexedSet.h"
#include "Veltor.Mods.Common/Data/FacingInit.h"
#include "Veltor.Mods.Common/Geometry/ConfigFacingInit.h"
#include "Veltor.Mods.Common/Geometry/ConfigFacingProviderInit.h"
#include "Veltor.Mods.Common/Geometry/DefaultFacingConfig.h"
#include "Veltor.Mods.Common/Geometry/FacingFunctionInit.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace Veltor::Common {
namespace FacingProviderTests {

// A configuration with a default facing that can be changed through rest, which lets a test see
// when the default is read.
class Mount final : public ComponentConfig, public DefaultFacingConfig {
public:
    explicit Mount(std::string name = {}) : ComponentConfig(std::move(name)) {}
    TurnAngle DefaultFacing() const override { return rest; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Mount>("FacingProviderTestMount")
                                          .Base<ComponentConfig>()
                                          .Interface<DefaultFacingConfig>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    TurnAngle rest{300};
};

// A component configuration without DefaultFacingConfig, used to make the cast to that interface
// fail.
class Plain final : public ComponentConfig {
public:
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Plain>("FacingProviderTestPlain").Base<ComponentConfig>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

TEST(FacingProvider, CombinesThePlainFacingWithTheConfigurationsValue) {
    struct Case {
        const char* What;
        std::optional<int32_t> Plain;
        std::optional<int32_t> Fixed;
        std::optional<int32_t> Provided;
        int32_t Expected;
    };
    // The sums wrap at 1024: 900 + 200 = 1100 gives 76. The default of 17 replaces missing values
    // and is never added, so a plain 900 stays 900. With both kinds of configuration value present
    // the fixed one counts: 10 + 20 = 30, and the provider's 500 is ignored.
    const Case cases[] = {
        {"plain plus fixed wraps", 900, 200, std::nullopt, 76},
        {"fixed alone", std::nullopt, 200, std::nullopt, 200},
        {"plain alone", 900, std::nullopt, std::nullopt, 900},
        {"nothing gives the default", std::nullopt, std::nullopt, std::nullopt, 17},
        {"plain plus provider", 1000, std::nullopt, 100, 76},
        {"provider alone", std::nullopt, std::nullopt, 100, 100},
        {"a fixed value wins over a provider", 10, 20, 500, 30},
    };
    Mount mount;
    for (const Case& c : cases) {
        TypeIndexedSet values;
        if (c.Plain) values.Add(std::make_shared<FacingInit>(TurnAngle(*c.Plain)));
        if (c.Fixed) values.Add(std::make_shared<ConfigFacingInit>(mount, TurnAngle(*c.Fixed)));
        if (c.Provided)
            values.Add(std::make_shared<ConfigFacingProviderInit>(mount, [v = *c.Provided] { return TurnAngle(v); }));
        FacingProvider::Function f = FacingProvider::FromCreationValues(values, mount, TurnAngle(17));
        EXPECT_EQ(f().Angle(), c.Expected) << c.What;
        // A second call must give the same answer, which would fail if the parts were added up in
        // stored state.
        EXPECT_EQ(f().Angle(), c.Expected) << c.What << ", asked again";
    }
}

TEST(FacingProvider, FollowsAProviderThatChangesAndIgnoresValuesAddedLater) {
    Mount mount;
    TurnAngle turning(10);
    TypeIndexedSet values;
    values.Add(std::make_shared<FacingInit>(TurnAngle(1000)));
    // Captured by reference, so turning has to outlive the function built from it. It changes
    // below, and the sum follows: 1000 + 30 = 1030 wraps to 6.
    values.Add(std::make_shared<ConfigFacingProviderInit>(mount, [&turning] { return turning; }));
    FacingProvider::Function f = FacingProvider::FromCreationValues(values, mount, TurnAngle::Zero);
    EXPECT_EQ(f().Angle(), 1010);
    turning = TurnAngle(30);
    EXPECT_EQ(f().Angle(), 6);

    TypeIndexedSet none;
    FacingProvider::Function fallback = FacingProvider::FromCreationValues(none, mount, TurnAngle(5));
    // Added after the function was built, so it has no effect on it.
    none.Add(std::make_shared<FacingInit>(TurnAngle(600)));
    EXPECT_EQ(fallback().Angle(), 5) << "the values are read when the function is built";
}

TEST(FacingProvider, ValuesAreMatchedByTheConfigurationsInstanceName) {
    Mount unnamed;
    Mount left("left");
    Mount right("right");
    TypeIndexedSet values;
    values.Add(std::make_shared<ConfigFacingInit>(left, TurnAngle(100)));
    // An empty instance name makes this the value for configurations without a match of their own;
    // left still finds its own 100 first.
    values.Add(std::make_shared<ConfigFacingInit>(std::string(), TurnAngle(200)));
    EXPECT_EQ(FacingProvider::FromCreationValues(values, left, TurnAngle::Zero)().Angle(), 100);
    EXPECT_EQ(FacingProvider::FromCreationValues(values, right, TurnAngle::Zero)().Angle(), 200)
        << "a named configuration falls back to the unnamed value";
    TypeIndexedSet namedOnly;
    namedOnly.Add(std::make_shared<ConfigFacingInit>(left, TurnAngle(100)));
    EXPECT_EQ(FacingProvider::FromCreationValues(namedOnly, unnamed, TurnAngle(9))().Angle(), 9)
        << "an unnamed configuration never takes a named value";
}

TEST(FacingProvider, TheConfigurationsOwnDefault) {
    Mount mount;
    TypeIndexedSet values;
    EXPECT_EQ(FacingProvider::FromCreationValuesWithDefault(values, mount)().Angle(), 300);
    // The interface is looked for when the function is built, so the error comes before any call.
    EXPECT_THROW(FacingProvider::FromCreationValuesWithDefault(values, Plain()), InvalidCastError);

    FacingProvider::Function asked = FacingProvider::MakeValueProvider(mount, mount, values);
    // The function returns the changed value, so it refers to mount itself and not to a copy; the
    // configuration must outlive the function.
    mount.rest = TurnAngle(44);
    EXPECT_EQ(asked().Angle(), 44) << "the default is asked on each call";

    // If the plain facing counted here, the result would be 500 + 70 = 570 and not 70.
    values.Add(std::make_shared<FacingInit>(TurnAngle(500)));
    values.Add(std::make_shared<ConfigFacingProviderInit>(mount, [] { return TurnAngle(70); }));
    EXPECT_EQ(FacingProvider::MakeValueProvider(mount, mount, values)().Angle(), 70)
        << "the plain facing does not count for the value alone";
    // The fixed value also wins in this form, over the provider's 70 that is still in the set.
    values.Add(std::make_shared<ConfigFacingInit>(mount, TurnAngle(80)));
    EXPECT_EQ(FacingProvider::MakeValueProvider(mount, mount, values)().Angle(), 80);

    int32_t yielded = 0;
    // The default is handed out as a single ConfigFacingInit, holding the 44 that rest has by now.
    for (const std::shared_ptr<const EntityInit>& init : FacingProvider::DefaultFacingValues(mount, mount)) {
        const auto* fixed = TypeCast<ConfigFacingInit>(init.get());
        ASSERT_NE(fixed, nullptr);
        EXPECT_EQ(fixed->Value().Angle(), 44);
        ++yielded;
    }
    EXPECT_EQ(yielded, 1);
}

TEST(FacingProvider, TheCreationFacingPrefersTheEntitysProvider) {
    TypeIndexedSet values;
    EXPECT_EQ(FacingProvider::CreationFacing(values, TurnAngle(3)).Angle(), 3);
    values.Add(std::make_shared<FacingInit>(TurnAngle(400)));
    EXPECT_EQ(FacingProvider::CreationFacing(values, TurnAngle(3)).Angle(), 400);
    // The function replaces the plain facing and is not added to it: the result is 600, not 400 +
    // 600 = 1000.
    values.Add(std::make_shared<FacingFunctionInit>([] { return TurnAngle(600); }));
    EXPECT_EQ(FacingProvider::CreationFacing(values, TurnAngle(3)).Angle(), 600);
}

} // namespace FacingProviderTests
} // namespace Veltor::Common

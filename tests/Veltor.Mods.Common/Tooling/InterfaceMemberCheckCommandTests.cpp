/*
 * Runs the interface member check command over small hand-made type registries and compares its
 * exact output, return code and error count. The fixture classes form a chain from
 * ConditionalComponent through a base marked as generic down to the offenders, and they describe
 * themselves under chosen member names, since the check judges descriptions and not the C++
 * members. A test registers its types first, then builds the content and the utility context from
 * them, and runs the command directly or through RunUtilityCommand. The output stream belongs to
 * the test fixture, so each test starts with an empty one.
 */
#include "Veltor.Mods.Common/Tooling/InterfaceMemberCheckCommand.h"

#include "Veltor.Game/Content/Manifest/ContentManifest.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponent.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"
#include "Veltor.Mods.Common/RegisterTypes.h"
#include "Veltor.Mods.Common/Tooling/ClassTemplateInstance.h"

#include "TestSupport/Content/MemoryPackage.h"
#include "UtilityTestContent.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace InterfaceMemberCheckCommandTests {

class FixtureConditionalConfig : public ConditionalComponentConfig {};

// The fixtures share one configuration, built on first use as a function-local static, so the
// pointer handed to the base constructor stays valid for as long as a test's components live.
const ConditionalComponentConfig& FixtureConfig() {
    static const FixtureConditionalConfig config;
    return config;
}

// Stands for an instantiation of the typed conditional base.
class TypedConditional : public ConditionalComponent {
public:
    TypedConditional() : ConditionalComponent(&FixtureConfig()) {}
    static const TypeInfo& StaticType() {
        // The marker is what makes this class count as generic: it is an ordinary class, so
        // without the marker HasGenericBase would have nothing to find here or in the classes
        // below.
        static const TypeInfo& info =
            TypeInfo::Describe<TypedConditional>("TypedConditional")
                .Base<ConditionalComponent>()
                .Marker(ClassTemplateInstance{InterfaceMemberCheckCommand::GenericBaseTemplate});
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// A concrete class on the typed base, describing its own interface member
// under the given name.
template <int N>
class OnTypedBase : public TypedConditional {
public:
    // The check sees this method under the string passed to Describe, so one empty body can stand
    // for different interface members.
    void Own() {}
    static const TypeInfo& Describe(const char* name, const char* member) {
        // Each N is a class of its own and has its own static here. The arguments take effect on
        // the first call for that N; later calls return the same description whatever they pass.
        static const TypeInfo& info =
            TypeInfo::Describe<OnTypedBase>(name)
                .template Base<TypedConditional>()
                .NonPublicMethod(member, &OnTypedBase::Own)
                .Factory([]() -> std::unique_ptr<Object> { return std::make_unique<OnTypedBase>(); });
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    // Has no general definition: each N in use needs a specialisation that binds its names, and a
    // new N without one would fail to link.
    static const TypeInfo& StaticType();
};

using CreatedOffender = OnTypedBase<0>;
using ObserverOffender = OnTypedBase<1>;
using WellBehaved = OnTypedBase<2>;
template <>
const TypeInfo& CreatedOffender::StaticType() {
    return Describe("CreatedOffender", "CreatedListener::Created");
}
template <>
const TypeInfo& ObserverOffender::StaticType() {
    return Describe("ObserverOffender", "FlagObserverSource::FlagObservers");
}
template <>
const TypeInfo& WellBehaved::StaticType() {
    // The name has no interface in front of it, so this class must stay unreported although it
    // sits on the marked base.
    return Describe("WellBehaved", "OnCreated");
}

// Offends, but cannot be made: abstract as far as the descriptions tell.
class AbstractOffender : public TypedConditional {
public:
    void Own() {}
    static const TypeInfo& StaticType() {
        // Neither Creatable nor Factory is called, so the description offers no way to make the
        // class, and the check has to pass over it despite the offending member name.
        static const TypeInfo& info = TypeInfo::Describe<AbstractOffender>("AbstractOffender")
                                          .Base<TypedConditional>()
                                          .Method("CreatedListener::Created", &AbstractOffender::Own);
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// Offends, but sits on the untyped base directly.
class UntypedOffender : public ConditionalComponent {
public:
    UntypedOffender() : ConditionalComponent(&FixtureConfig()) {}
    void Own() {}
    static const TypeInfo& StaticType() {
        // Creatable and with an offending member name, but no class above it carries the marker.
        static const TypeInfo& info = TypeInfo::Describe<UntypedOffender>("UntypedOffender")
                                          .Base<ConditionalComponent>()
                                          .Method("CreatedListener::Created", &UntypedOffender::Own)
                                          .Creatable();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// Derives from an offender and declares nothing itself.
class BelowOffender : public CreatedOffender {
public:
    static const TypeInfo& StaticType() {
        // Describes no member, so the Created inherited from CreatedOffender must not be charged
        // to this class.
        static const TypeInfo& info =
            TypeInfo::Describe<BelowOffender>("BelowOffender").Base<CreatedOffender>().Creatable();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// Declares both members itself, two classes below the typed base.
class DoubleOffender : public BelowOffender {
public:
    void Mine() {}
    static const TypeInfo& StaticType() {
        // One method is described under both interface names, which gives a single class two
        // findings.
        static const TypeInfo& info = TypeInfo::Describe<DoubleOffender>("DoubleOffender")
                                          .Base<BelowOffender>()
                                          .NonPublicMethod("CreatedListener::Created", &DoubleOffender::Mine)
                                          .NonPublicMethod("FlagObserverSource::FlagObservers", &DoubleOffender::Mine)
                                          .Creatable();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// The content of these tests.
class ModData : public Veltor::Testing::UtilityTestContent {
public:
    using UtilityTestContent::UtilityTestContent;
};

struct InterfaceMemberCheckTest : ::testing::Test {
    // The command's own name is the first element, so a valid call has exactly this one entry.
    const std::vector<std::string> arguments = {std::string(InterfaceMemberCheckCommand::CommandName)};
    std::ostringstream output;
};

TEST_F(InterfaceMemberCheckTest, WithoutOffendersItPrintsNothingAndSucceeds) {
    // The shared rules' own classes with the harmless fixtures.
    TypeRegistry registry;
    // Registering the whole module means that an offending class added to the shared rules makes
    // this test fail, with its name in the output.
    registry.AddModule("Veltor.Mods.Common", &RegisterTypes);
    registry.Add<WellBehaved>();
    registry.Add<AbstractOffender>();
    registry.Add<UntypedOffender>();
    ModData content(registry);
    UtilityContext context(content);
    InterfaceMemberCheckCommand command(output);
    ASSERT_TRUE(command.ValidateArguments(arguments));
    EXPECT_EQ(command.Run(context, arguments), 0);
    EXPECT_EQ(output.str(), "");
    EXPECT_EQ(command.ErrorCount(), 0);
}

// Of the six registered classes two are reported. The expected text has CreatedOffender before
// ObserverOffender, the reverse of their registration, so the report does not follow the order of
// the Add calls.
TEST_F(InterfaceMemberCheckTest, EachOffenderIsReportedThenTheCountAndExitCodeOne) {
    TypeRegistry registry;
    registry.Add<UntypedOffender>();
    registry.Add<ObserverOffender>();
    registry.Add<AbstractOffender>();
    registry.Add<CreatedOffender>();
    registry.Add<BelowOffender>();
    registry.Add<WellBehaved>();
    ModData content(registry);
    UtilityContext context(content);
    InterfaceMemberCheckCommand command(output);
    // Through the program's dispatch, which hands the code on to main.
    UtilityCommand* const commands[] = {&command};
    EXPECT_EQ(RunUtilityCommand(commands, context, arguments), 1);
    EXPECT_EQ(output.str(),
              "CreatedOffender declares its own Created of CreatedListener: override the hooks of its conditional "
              "base instead.\n"
              "ObserverOffender declares its own FlagObservers of FlagObserverSource: override the hooks of its "
              "conditional base instead.\n"
              "Interface member check failed: 2 offending classes.\n");
    EXPECT_EQ(command.ErrorCount(), 2);
}

// CreatedOffender is the base of both classes but is not registered itself, and it is not
// reported. The closing line counts findings: DoubleOffender alone, with two members, gives "2
// offending classes" and an error count of 2.
TEST_F(InterfaceMemberCheckTest, AClassBelowAnIntermediateOffendingOnBothPairsCountsTwice) {
    TypeRegistry registry;
    registry.Add<BelowOffender>();
    registry.Add<DoubleOffender>();
    ModData content(registry);
    UtilityContext context(content);
    InterfaceMemberCheckCommand command(output);
    EXPECT_EQ(command.Run(context, arguments), 1);
    EXPECT_EQ(output.str(),
              "DoubleOffender declares its own Created of CreatedListener: override the hooks of its conditional "
              "base instead.\n"
              "DoubleOffender declares its own FlagObservers of FlagObserverSource: override the hooks of its "
              "conditional base instead.\n"
              "Interface member check failed: 2 offending classes.\n");
    EXPECT_EQ(command.ErrorCount(), 2);
}

TEST_F(InterfaceMemberCheckTest, TheGenericBaseAndTheArguments) {
    // A type that carries the marker itself counts, not just those derived from it.
    EXPECT_TRUE(InterfaceMemberCheckCommand::HasGenericBase(TypedConditional::StaticType()));
    // The marker is found through an intermediate class: BelowOffender, CreatedOffender,
    // TypedConditional.
    EXPECT_TRUE(InterfaceMemberCheckCommand::HasGenericBase(BelowOffender::StaticType()));
    EXPECT_FALSE(InterfaceMemberCheckCommand::HasGenericBase(UntypedOffender::StaticType()));
    EXPECT_FALSE(InterfaceMemberCheckCommand::HasGenericBase(ConditionalComponent::StaticType()));

    InterfaceMemberCheckCommand command(output);
    EXPECT_EQ(command.Name(), "--check-interface-members");
    EXPECT_FALSE(command.ValidateArguments({}));
    const std::vector<std::string> two = {arguments[0], "extra"};
    EXPECT_FALSE(command.ValidateArguments(two));

    TypeRegistry registry;
    ModData content(registry);
    UtilityContext context(content);
    UtilityCommand* const commands[] = {&command};
    const std::vector<std::string> unknown = {"--no-such-check"};
    // No arguments, an unknown name and a known name with an extra argument all end in the same
    // exception. The stream must stay empty, so a rejected call leaves nothing in the command's
    // output.
    EXPECT_THROW(RunUtilityCommand(commands, context, {}), ArgumentError);
    EXPECT_THROW(RunUtilityCommand(commands, context, unknown), ArgumentError);
    EXPECT_THROW(RunUtilityCommand(commands, context, two), ArgumentError);
    EXPECT_EQ(output.str(), "");
}

} // namespace InterfaceMemberCheckCommandTests
} // namespace Veltor::Common

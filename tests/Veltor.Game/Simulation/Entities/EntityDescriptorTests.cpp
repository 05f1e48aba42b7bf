/*
 * Checks how an entity descriptor orders its configurations and how a lookup finds descriptors by
 * name. The test configurations carry two lists of type infos, for types they require and types
 * they come after, and report them through the overrides that the ordering reads. Configurations
 * without markers go first, then the waiting ones join round by round as their types are settled,
 * and the ordering throws if some are left over. The lookup test stands apart and uses descriptors
 * with no configurations.
 */
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"

#include "Veltor.Game/Simulation/Entities/ReadOnlyLookup.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltor {
namespace EntityDescriptorTests {

// Not a ComponentConfig but an interface that a configuration can implement, so a need can name a
// role instead of a class.
class Provided {
public:
    virtual ~Provided() = default;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<Provided>("Provided");
        return info;
    }
};

// A configuration with the ordering needs it is given.
class NeedsConfig : public ComponentConfig {
public:
    explicit NeedsConfig(std::string name) : ComponentConfig(std::move(name)) {}
    // Public so that Make can fill them after construction. That has to happen before the order is
    // asked for, since the descriptor keeps a successful result.
    std::vector<const TypeInfo*> Needs, After;
    std::vector<const TypeInfo*> RequiredTypes() const override { return Needs; }
    std::vector<const TypeInfo*> OrderAfterTypes() const override { return After; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<NeedsConfig>("NeedsConfig").Base<ComponentConfig>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// Can wait and provide at once, which makes it possible to build a configuration that waits for
// itself.
class ProvidingConfig : public NeedsConfig, public Provided {
public:
    using NeedsConfig::NeedsConfig;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<ProvidingConfig>("ProvidingConfig").Base<NeedsConfig>().Interface<Provided>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// No test makes one; its type info serves as something absent to come after.
class OtherConfig : public NeedsConfig {
public:
    using NeedsConfig::NeedsConfig;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<OtherConfig>("OtherConfig").Base<NeedsConfig>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// Reports instance names, because several configurations here share a class.
std::vector<std::string> Order(const EntityDescriptor& d) {
    std::vector<std::string> names;
    for (const ComponentConfig* c : d.OrderedComponentConfigs()) names.push_back(c->InstanceName);
    return names;
}

template <class C>
std::shared_ptr<C> Make(std::string name, std::vector<const TypeInfo*> needs = {},
                        std::vector<const TypeInfo*> after = {}) {
    auto c = std::make_shared<C>(std::move(name));
    c->Needs = std::move(needs);
    c->After = std::move(after);
    return c;
}

TEST(EntityDescriptorTest, OrdersConfigurationsInRoundsKeepingDefinitionOrder) {
    const TypeInfo* provided = &Provided::StaticType();
    const TypeInfo* other = &OtherConfig::StaticType();
    // No markers first; then each round in definition order.
    auto d = EntityDescriptor::FromConfigs(
        "unit", {Make<NeedsConfig>("a", {provided}), Make<NeedsConfig>("plain"), Make<ProvidingConfig>("b"),
                 Make<NeedsConfig>("late", {}, {other}), Make<ProvidingConfig>("c"),
                 Make<NeedsConfig>("optional", {}, {&ComponentConfig::StaticType()})});
    // "optional" is ordered after every configuration, itself included, so it
    // never gets ready.
    EXPECT_THROW(d->OrderedComponentConfigs(), ContentError);

    auto ok = EntityDescriptor::FromConfigs("unit", {Make<NeedsConfig>("a", {provided}), Make<NeedsConfig>("plain"),
                                                     Make<ProvidingConfig>("b"), Make<NeedsConfig>("late", {}, {other}),
                                                     Make<ProvidingConfig>("c")});
    // plain, b and c have no markers and go first. Then a is ready, since b and c provide its
    // type, and so is late: there is no OtherConfig, and coming after an absent type holds nothing
    // up.
    EXPECT_EQ(Order(*ok), (std::vector<std::string>{"plain", "b", "c", "a", "late"}));
    EXPECT_EQ(&ok->OrderedComponentConfigs(), &ok->OrderedComponentConfigs()); // kept
    EXPECT_EQ(ok->ConfigsOfType<ProvidingConfig>().size(), 2u);
    // Two configurations match through the interface, which is no problem for a yes or no
    // question.
    EXPECT_TRUE(ok->HasConfig<Provided>());
    EXPECT_EQ(ok->GetConfigOrDefault<OtherConfig>(), nullptr);
}

TEST(EntityDescriptorTest, UnresolvableNeedsNameTheDescriptorTheMissingTypesAndTheWaitingConfigurations) {
    const TypeInfo* provided = &Provided::StaticType();
    // Requires a type nothing provides.
    auto missing = EntityDescriptor::FromConfigs("tank", {Make<NeedsConfig>("a", {provided})});
    try {
        missing->OrderedComponentConfigs();
        FAIL();
    } catch (const ContentError& e) {
        std::string m = e.what();
        EXPECT_NE(m.find("'tank'"), std::string::npos) << m;
        EXPECT_NE(m.find("provided by none: Provided;"), std::string::npos) << m;
        // The waiting configuration is named by its class, not by its instance name "a".
        EXPECT_NE(m.find("NeedsConfig waits for Provided;"), std::string::npos) << m;
    }
    EXPECT_THROW(missing->OrderedComponentConfigs(), ContentError); // tried again, fails again

    // Needing a type the configuration is itself never resolves.
    auto self =
        EntityDescriptor::FromConfigs("tank", {Make<ProvidingConfig>("x", {}, {provided}), Make<ProvidingConfig>("y")});
    // y has no markers and provides the type too, but that is not enough: x is also a provider, so
    // it still waits for itself.
    EXPECT_THROW(self->OrderedComponentConfigs(), ContentError);
}

TEST(ReadOnlyLookupTest, CopiesItsTableAndLooksNamesUpExactly) {
    ReadOnlyLookup::Table table;
    table.Add("world", EntityDescriptor::FromConfigs("world", {}));
    table.Add("tank", EntityDescriptor::FromConfigs("tank", {}));
    ReadOnlyLookup lookup(table);
    // Added after the lookup took its copy, so the count below stays at 2.
    table.Add("late", EntityDescriptor::FromConfigs("late", {}));

    EXPECT_EQ(lookup.Count(), 2);
    EXPECT_FALSE(lookup.ContainsKey("late"));
    // Case matters here, so a caller has to bring the name into the stored form first. A miss
    // gives null from TryGetValue and an exception from the index operator.
    EXPECT_EQ(lookup.TryGetValue("Tank"), nullptr);
    EXPECT_EQ(lookup["tank"].Name(), "tank");
    EXPECT_THROW(lookup["Tank"], KeyNotFoundError);
    EXPECT_EQ(&lookup.GetBuiltIn(DescriptorName::World), &lookup["world"]);
    EXPECT_THROW(lookup.GetBuiltIn(DescriptorName::EditorWorld), KeyNotFoundError);
    // Keys come back in the order they were added, not in alphabetical order.
    EXPECT_EQ(lookup.Keys(), (std::vector<std::string>{"world", "tank"}));
}

} // namespace EntityDescriptorTests
} // namespace Veltor

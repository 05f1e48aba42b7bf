/*
 * Checks the component that flags entity kinds for an icon according to what a participant's
 * registry reports. On WorldLoaded it looks through the entity kinds for flag sources that carry
 * its own name and registers each match under a key of the form name:kind. The registry would then
 * switch those keys on and off, and IsFlagged answers from the latest switch. Here Registry
 * records only what was added, and the test does the switching itself.
 */
#include "Veltor.Mods.Common/Drawing/Decorations/TypeIconFlags.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Drawing/Decorations/TypeIconFlagSource.h"

#include "../../Helpers/RulesWorld.h"
#include "../RuleSetOf.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace Veltor::Common {
namespace TypeIconFlagsTests {

using Testing::RulesWorld;

// Only read: no entity of its kinds is made.
class FlagSource final : public ComponentConfig, public TypeIconFlagSource {
public:
    FlagSource(std::set<std::string> names, std::vector<std::string> entries)
        : names_(std::move(names)), entries_(std::move(entries)) {}
    const std::set<std::string>& IconFlagNames() const override { return names_; }
    const std::vector<std::string>& IconFlagEntries() const override { return entries_; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<FlagSource>("IconTestFlagSource")
                                          .Base<ComponentConfig>()
                                          .Interface<TypeIconFlagSource>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    std::set<std::string> names_;
    std::vector<std::string> entries_;
};

class Registry final : public Object, public EntryRegistry {
public:
    // Records the request and keeps the address of the listener, which therefore has to outlive
    // its use here. A later Add replaces the earlier listener.
    void Add(const std::string& key, const std::vector<std::string>& names, int32_t value,
             EntryRegistryListener& listener) override {
        added.emplace_back(key, names, value);
        watcher = &listener;
    }
    // Removal and matching do nothing, as the test drives the switches by hand.
    void RemoveFor(const std::string&) override {}
    bool ForEachMatching(const std::vector<std::string>&) const override { return false; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Registry>("IconTestRegistry").Interface<EntryRegistry>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

    std::vector<std::tuple<std::string, std::vector<std::string>, int32_t>> added;
    EntryRegistryListener* watcher = nullptr;
};

std::shared_ptr<TypeIconFlagsConfig> Named(const char* name) {
    auto config = std::make_shared<TypeIconFlagsConfig>();
    config->Name = name;
    return config;
}

TEST(TypeIconFlagsConfig, ADuplicateNameOnTheWorldFailsTheRulesButNotTheConfigurationAgainstItself) {
    // Each configuration meets itself when the world's list is searched for its name, and that one
    // match must not count as a duplicate. Two separate entries with the same name must.
    EXPECT_NO_THROW(Testing::RuleSetOf({{"world", {Named("veteran"), Named("elite")}}}));
    EXPECT_THROW(Testing::RuleSetOf({{"world", {Named("veteran"), Named("veteran")}}}), ContentError);
}

TEST(TypeIconFlags, KindsAreWatchedPerSourceAndFollowTheRegistrysSwitches) {
    RulesWorld w;
    w.worldRuleConfigs.push_back(Named("veteran"));
    w.viewerParts.push_back([] { return std::make_unique<Registry>(); });
    w.AddDescriptor(
        "tank",
        {std::make_shared<FlagSource>(std::set<std::string>{"veteran"}, std::vector<std::string>{"barracks"}),
         std::make_shared<FlagSource>(std::set<std::string>{"veteran", "elite"}, std::vector<std::string>{"academy"})});
    w.AddDescriptor(
        "jeep", {std::make_shared<FlagSource>(std::set<std::string>{"elite"}, std::vector<std::string>{"barracks"})});
    w.Start();
    TypeIconFlags& flags = w.World().WorldEntity()->Get<TypeIconFlags>();
    Registry& registry = w.viewer->ParticipantEntity()->Get<Registry>();
    // Has to run before any switch, since this is where the keys are registered.
    flags.WorldLoaded(w.World());
    using Added = std::tuple<std::string, std::vector<std::string>, int32_t>;
    // The tank has two sources naming "veteran", so the same key is added twice, once with each
    // source's entries and in the order of the sources. The jeep names only "elite" and adds
    // nothing.
    EXPECT_EQ(registry.added,
              (std::vector<Added>{{"veteran:tank", {"barracks"}, 0}, {"veteran:tank", {"academy"}, 0}}));
    EXPECT_EQ(registry.watcher, &flags);

    const EntityDescriptor& tank = *w.lookup->TryGetValue("tank");
    EXPECT_FALSE(flags.IsFlagged(tank)) << "never switched";
    // Both registrations share this key, so a single switch is enough to flag the kind.
    flags.SwitchOn("veteran:tank");
    EXPECT_TRUE(flags.IsFlagged(tank));
    flags.SwitchOff("veteran:tank");
    EXPECT_FALSE(flags.IsFlagged(tank));
    // Key and TypeNameOf undo each other, even for a kind that is not being watched.
    EXPECT_EQ(flags.TypeNameOf(flags.Key("jeep")), "jeep");
    // No kind is called "boat", so the key is unknown and is refused rather than added.
    EXPECT_THROW(flags.SwitchOn("veteran:boat"), KeyNotFoundError);
    EXPECT_EQ(flags.Icon(), nullptr) << "a world that shows no sprites has no icon";
}

} // namespace TypeIconFlagsTests
} // namespace Veltor::Common

/*
 * Runs toggles against a fake entry registry, so that a test decides when a set of names counts as
 * met. The ally's participant entity carries the fake and the per-key component; a toggle
 * registers with that component when its unit is created, and toggles of the same names share one
 * registry entry. The tests then play the registry's part by calling the stored listener, and read
 * the outcome as the level of "powered" on the units.
 */
#include "Veltor.Mods.Common/Flags/FlagToggle.h"

#include "Veltor.Game/Support/Errors.h"

#include "../Helpers/RulesWorld.h"
#include "FlagFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace FlagToggleTests {

using Testing::FlagWorld;

// Satisfied while every name is in Owned.
class FakeEntries final : public Object, public EntryRegistry {
public:
    void Add(const std::string& key, const std::vector<std::string>&, int32_t, EntryRegistryListener& l) override {
        Keys[key] = &l;
    }
    void RemoveFor(const std::string& key) override { Keys.erase(key); }
    // An empty list is satisfied too, as all_of is true for an empty range; a toggle without keys
    // stays off because it does not register.
    bool ForEachMatching(const std::vector<std::string>& names) const override {
        return std::all_of(names.begin(), names.end(), [this](const std::string& n) { return Owned.contains(n); });
    }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<FakeEntries>("ToggleTestEntries").Interface<EntryRegistry>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

    std::map<std::string, EntryRegistryListener*> Keys;
    // A change here tells no listener; to switch a registered toggle, a test calls the listener in
    // Keys itself.
    std::set<std::string> Owned;
};

class KeyedToggleTest : public ::testing::Test {
protected:
    KeyedToggleTest() {
        w.Start();
        std::vector<std::unique_ptr<Object>> own;
        auto entries = std::make_unique<FakeEntries>();
        // Taken before the move: the participant entity owns the object afterwards, and the tests
        // still reach it through this pointer.
        registry = entries.get();
        own.push_back(std::move(entries));
        own.push_back(std::make_unique<FlagPerKeyComponent>());
        w.ally->BuildParticipantEntity(std::move(own));
        perKey = &w.ally->ParticipantEntity()->Get<FlagPerKeyComponent>();
        config.FlagName = "powered";
        config.Keys = {"plant", "grid"};
    }
    // A unit of the ally with a toggle of the configuration, registered as
    // it enters the world.
    SimEntity* Unit(const FlagToggleConfig& c, FlagToggle** toggle) {
        std::vector<std::unique_ptr<Object>> parts;
        // Stands first so that the unit has its owner before the toggle hears of the creation.
        parts.push_back(std::make_unique<Testing::OwnerAtCreation>(w.ally));
        auto made = std::make_unique<FlagToggle>(c);
        *toggle = made.get();
        parts.push_back(std::move(made));
        return w.Unit(w.ally, Int3Position(2048, 2048, 0), std::move(parts));
    }

    Testing::RulesWorld w;
    FakeEntries* registry = nullptr;
    FlagPerKeyComponent* perKey = nullptr;
    FlagToggleConfig config;
};

TEST_F(KeyedToggleTest, TogglesOfTheSameNamesShareOneEntryAndSwitchTogether) {
    FlagToggle* first = nullptr;
    FlagToggle* second = nullptr;
    SimEntity* a = Unit(config, &first);
    SimEntity* b = Unit(config, &second);
    const std::string key = FlagPerKeyComponent::KeyFor(config.Keys);
    ASSERT_EQ(first->Registry(), perKey);
    EXPECT_EQ(registry->Keys.size(), 1u);
    EXPECT_EQ(perKey->TogglesByKey().Get(key).size(), 2u);
    EXPECT_FALSE(first->IsActive());

    registry->Keys.at(key)->SwitchOn(key);
    EXPECT_EQ(FlagWorld::Level(*a, "powered"), 1);
    EXPECT_EQ(FlagWorld::Level(*b, "powered"), 1);
    // The toggle is already on through the shared entry. A second token here would leave level 1
    // after the single SwitchOff below.
    first->SetActive(*a, true);
    EXPECT_EQ(FlagWorld::Level(*a, "powered"), 1) << "one token for two activations";
    registry->Keys.at(key)->SwitchOff(key);
    EXPECT_EQ(FlagWorld::Level(*a, "powered"), 0);

    perKey->Revoke(*a, *first, config.Keys);
    EXPECT_EQ(registry->Keys.size(), 1u) << "the second toggle keeps the entry";
    perKey->Revoke(*a, *first, config.Keys);
    EXPECT_EQ(perKey->TogglesByKey().Get(key).size(), 1u) << "a pair not in the list changes nothing";
    // The last pair takes the key with it, so one more Revoke finds no key and throws; the
    // repeated call above still found the key, only not the pair.
    perKey->Revoke(*b, *second, config.Keys);
    EXPECT_TRUE(registry->Keys.empty());
    EXPECT_FALSE(perKey->TogglesByKey().Contains(key));
    EXPECT_THROW(perKey->Revoke(*b, *second, config.Keys), KeyNotFoundError);
}

TEST_F(KeyedToggleTest, ATogglesStateIsSetWhenItRegisters) {
    // Filled before the unit exists, so the toggle comes up active without a SwitchOn call.
    registry->Owned = {"plant", "grid"};
    FlagToggle* toggle = nullptr;
    SimEntity* unit = Unit(config, &toggle);
    EXPECT_TRUE(toggle->IsActive());
    EXPECT_EQ(FlagWorld::Level(*unit, "powered"), 1);

    FlagToggleConfig keyless;
    keyless.FlagName = "powered";
    FlagToggle* never = nullptr;
    SimEntity* other = Unit(keyless, &never);
    EXPECT_EQ(FlagWorld::Level(*other, "powered"), 0);
    EXPECT_EQ(registry->Keys.size(), 1u) << "no keys, no registration";
}

TEST(FlagPerKeyComponentTests, KeysTellNameListsApart) {
    using L = std::vector<std::string>;
    EXPECT_EQ(FlagPerKeyComponent::KeyFor(L{"a", "b"}), FlagPerKeyComponent::KeyFor(L{"a", "b"}));
    EXPECT_EQ(FlagPerKeyComponent::KeyFor(L{"b", "a"}), FlagPerKeyComponent::KeyFor(L{"a", "b"})) << "a set of names";
    // Plain joining would make {"a", "b"} equal to {"ab"}, a bare ':' between names would make it
    // equal to {"a:b"}, and both would confuse the empty list with a list of one empty name.
    const std::vector<L> distinct = {L{}, L{""}, L{"a", "b"}, L{"a:b"}, L{"a", ":b"}, L{"ab"}};
    std::set<std::string> keys;
    for (const L& names : distinct) keys.insert(FlagPerKeyComponent::KeyFor(names));
    EXPECT_EQ(keys.size(), distinct.size());
}

} // namespace FlagToggleTests
} // namespace Veltor::Common

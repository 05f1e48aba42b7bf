/*
 * Exercises small function objects that hold a pointer or a value and do their work when called.
 * Fake subjects, lookups and owners stand behind the interfaces, and the tests change them between
 * calls to show whether a callback reads live state or a stored copy. Missing pointers are covered
 * throughout: some objects can be built without their target and throw NullReferenceError only
 * when they need it.
 */
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Tesk/Formats/BoundListCallback.h"
#include "Veltor.Mods.Tesk/Formats/DelegateSubscriptions.h"
#include "Veltor.Mods.Tesk/Formats/LookupHolder.h"
#include "Veltor.Mods.Tesk/Formats/StringTableLambdas.h"
#include "Veltor.Mods.Tesk/Formats/SubRendererHolder.h"
#include "Veltor.Mods.Tesk/Formats/TargetTypeMatch.h"
#include "Veltor.Mods.Tesk/Formats/ValueGetterLambdas.h"
#include "Veltor.Mods.Tesk/Formats/ValueRefresh.h"
#include "Veltor.Mods.Tesk/Formats/VoxelSetupCallbacks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <string>
#include <vector>

namespace Veltor::Tesk {
namespace LegacyCallbacksTests {

// Plain fields back the interface, so a test can alter what a provider sees after the provider was
// built. The referenced subject is not owned and must outlive the calls.
struct FakeSubject final : VoxelSetupSubject {
    uint8_t flag = 0;
    int32_t value = 0;
    const VoxelSetupSubject* referenced = nullptr;
    uint8_t FlagByte() const override { return flag; }
    int32_t Value() const override { return value; }
    const VoxelSetupSubject* Referenced() const override { return referenced; }
};

TEST(VoxelSetupCallbacksTest, ProvidersReadTheirSubjectAtEachCall) {
    // Equal addresses show that one shared object is returned, not a fresh value per call.
    EXPECT_EQ(&VoxelSetupLambdas::ZeroOffset(), &VoxelSetupLambdas::ZeroOffset());
    EXPECT_EQ(VoxelSetupLambdas::ZeroOffset(), Int3Offset(0, 0, 0));

    FakeSubject turret, part;
    part.flag = 1;
    part.value = 12;
    const SubjectProviders providers{&part};
    EXPECT_EQ(providers.Flag(), 1);
    EXPECT_EQ(providers.Value(), 12);
    // The provider holds a pointer to the part, so the new value shows without building it again.
    part.value = 13;
    EXPECT_EQ(providers.Value(), 13);

    // The facing comes from the subject that the part refers to, not from the part itself: below,
    // the turret's 64 counts and the part's 13 does not. Until that reference is set, the call
    // throws.
    const SubjectRotationProvider rotation{&part, [](int32_t facing) { return IntRotation::FromFacing(facing); }};
    EXPECT_THROW(rotation(), NullReferenceError);
    part.referenced = &turret;
    turret.value = 64;
    EXPECT_EQ(rotation(), IntRotation::FromFacing(64));
    turret.value = 128;
    EXPECT_EQ(rotation(), IntRotation::FromFacing(128));

    EXPECT_THROW(SubjectProviders{}.Flag(), NullReferenceError);
    // The part has its reference by now, so the empty function alone causes this error. It
    // surfaces as NullReferenceError and not as std::bad_function_call.
    EXPECT_THROW((SubjectRotationProvider{&part, {}})(), NullReferenceError);
}

TEST(LegacyFormatLambdasTest, StringLengthsCountUtf16UnitsAndValuesComeFromTheGetter) {
    // Input is UTF-8, but lengths count UTF-16 units. The accented word has five bytes and four
    // units; the emoji takes four bytes and a surrogate pair, so with the exclamation mark it
    // counts 2 + 1 = 3.
    const struct {
        std::string text;
        int32_t length;
    } cases[] = {{"", 0}, {"GDI", 3}, {"caf\xC3\xA9", 4}, {"\xF0\x9F\x98\x80!", 3}};
    int32_t total = 0;
    for (const auto& c : cases) {
        EXPECT_EQ(StringTableLambdas::LengthOf(c.text), c.length) << c.text;
        total += StringTableLambdas::LengthOf(c.text);
    }
    EXPECT_EQ(total, 10);

    struct Boxed {
        int32_t v;
        // Doubling sets the getter's result apart from the field: 1 must come out as 2 and 5 as
        // 10.
        int32_t Value() const { return v * 2; }
    };
    std::vector<Boxed> boxes{{1}, {5}};
    std::vector<int32_t> values;
    std::transform(boxes.begin(), boxes.end(), std::back_inserter(values),
                   [](const Boxed& b) { return ValueGetterLambdas::ValueOf(b); });
    EXPECT_EQ(values, (std::vector<int32_t>{2, 10}));
}

struct FakeCandidate final : TargetTypeCandidate {
    uint8_t flag = 0;
    const TargetTypeInfo* info = nullptr;
    uint8_t FlagByte() const override { return flag; }
    const TargetTypeInfo* Info() const override { return info; }
};

struct FakeTargetSubject final : TargetTypeSubject {
    TargetTypeSet types;
    TargetTypeSet CurrentTargetTypes() const override { return types; }
};

TEST(TargetTypeMatchTest, UnflaggedCandidatesWhoseTypesOverlapTheSubjects) {
    FakeTargetSubject subject;
    subject.types = TargetTypeSet({"Ground", "Vehicle"});
    const TargetTypeInfo groundOrAir{TargetTypeSet({"Ground", "Air"})}, air{TargetTypeSet({"Air"})}, none{};
    // The first candidate shares "Ground" with the subject and matches; with its flag set it
    // doesn't. An empty type set overlaps nothing. The last case has no info at all, yet gives
    // false, because a nonzero flag decides before the info is looked at.
    const struct {
        uint8_t flag;
        const TargetTypeInfo* info;
        bool matches;
    } cases[] = {
        {0, &groundOrAir, true}, {1, &groundOrAir, false}, {0, &air, false}, {0, &none, false}, {2, nullptr, false}};
    const TargetTypeMatch match{&subject};
    for (const auto& c : cases) {
        FakeCandidate candidate;
        candidate.flag = c.flag;
        candidate.info = c.info;
        EXPECT_EQ(match(candidate), c.matches) << int(c.flag);
    }
    // With a zero flag the info is needed, so the same null pointer now throws.
    FakeCandidate bare;
    EXPECT_THROW(match(bare), NullReferenceError);
    // The match object asks the subject for its types at each call, so the change takes effect
    // without a new match.
    subject.types = TargetTypeSet({"Air"});
    FakeCandidate flyer;
    flyer.info = &air;
    EXPECT_TRUE(match(flyer));
}

struct FakeData final : IdentifiedObject {
    explicit FakeData(int32_t id) : id(id) {}
    int32_t id;
    int32_t Id() const override { return id; }
};

struct FakeEntry final : IdLookupEntry {
    bool flagged = false, enabled = true;
    bool Flagged() const override { return flagged; }
    bool Enabled() const override { return enabled; }
};

struct FakeLookup final : IdLookup {
    std::map<int32_t, FakeEntry> entries;
    // The returned pointer leads into the map and stays valid until that entry is erased or the
    // map is destroyed. An unknown id gives null.
    const IdLookupEntry* Find(int32_t id) const override {
        auto it = entries.find(id);
        return it == entries.end() ? nullptr : &it->second;
    }
};

TEST(LookupHolderTest, AvailableOnlyWhenTheLookupFindsAnUnflaggedEnabledObject) {
    FakeLookup lookup;
    lookup.entries[1] = FakeEntry{};
    // Indexing creates a default entry first, so this one is flagged but still enabled, and the
    // next is disabled but not flagged. Each fails for one reason only.
    lookup.entries[2].flagged = true;
    lookup.entries[3].enabled = false;
    const struct {
        int32_t id;
        bool available;
    } cases[] = {{1, true}, {2, false}, {3, false}, {4, false}};
    for (const auto& c : cases) {
        auto data = std::make_shared<const FakeData>(c.id);
        const LookupHolder held = LookupHolderConstruction{data}(&lookup);
        EXPECT_EQ(held.Data(), data);
        EXPECT_EQ(held.Available(), c.available) << c.id;
        // Without a lookup nothing is available, not even id 1, and no error is raised.
        EXPECT_FALSE(LookupHolderConstruction{data}(nullptr).Available());
        EXPECT_EQ(LookupHolderBuilder{&lookup}(data, true).Available(), c.available);
        // The second argument can veto: with false the holder is unavailable whatever the lookup
        // says.
        EXPECT_FALSE(LookupHolderBuilder{&lookup}(data, false).Available());
    }
    // Data may be null only if the lookup is null as well, since a lookup has to be asked for the
    // data's id. The constructor itself throws.
    EXPECT_THROW(LookupHolder(nullptr, &lookup), NullReferenceError);
    EXPECT_EQ(LookupHolder(nullptr, nullptr).Data(), nullptr);
}

struct EvenDropper final : BoundListOwner<int32_t> {
    std::vector<int32_t> items;
    std::vector<int32_t>& Items() override { return items; }
    // Returning true removes the item, so Run turns {1, 2, 3, 4} into {1, 3} and reports 2.
    bool Drops(const int32_t& item) const override { return item % 2 == 0; }
};

TEST(BoundListCallbackTest, OneKeptCallbackServesEveryRun) {
    EvenDropper owner;
    owner.items = {1, 2, 3, 4};
    BoundListCallback<int32_t> callback(&owner);
    // The callback is made on the first Run, not in the constructor. The later pointer comparison
    // shows that the second Run uses the same one again.
    EXPECT_EQ(callback.KeptCallback(), nullptr);
    EXPECT_EQ(callback.Run(), 2u);
    EXPECT_EQ(owner.items, (std::vector<int32_t>{1, 3}));
    const auto* kept = callback.KeptCallback();
    ASSERT_NE(kept, nullptr);
    owner.items = {6, 5};
    EXPECT_EQ(callback.Run(), 1u);
    EXPECT_EQ(callback.KeptCallback(), kept);
    EXPECT_EQ(owner.items, (std::vector<int32_t>{5}));
    // A null owner is accepted here and is noticed only when Run needs the list.
    BoundListCallback<int32_t> orphan(nullptr);
    EXPECT_THROW(orphan.Run(), NullReferenceError);
}

struct OrderedNames {
    std::vector<std::string> names;
    // Removing a name that isn't there does nothing, which lets a refresh serve for new names too.
    void Remove(const std::string& name) { std::erase(names, name); }
    void Add(const std::string& name) { names.push_back(name); }
};

TEST(SmallClosuresTest, RefreshAddRendererAndForwardSubscriptions) {
    OrderedNames ordered{{"a", "b", "c"}};
    const ValueRefresh<std::string> refreshA{"a"};
    // A refresh removes the value and adds it again, so "a" moves from the front to the end.
    refreshA(ordered);
    EXPECT_EQ(ordered.names, (std::vector<std::string>{"b", "c", "a"}));
    ValueRefresh<std::string>{"d"}(ordered);
    EXPECT_EQ(ordered.names, (std::vector<std::string>{"b", "c", "a", "d"}));

    std::vector<SubRendererHolder> holders;
    const SubRendererAdd add{{"muzzle", "flash"}};
    add(holders);
    // Each call appends a new holder with the same configuration; equal ones are not merged.
    add(holders);
    ASSERT_EQ(holders.size(), 2u);
    EXPECT_EQ(holders[1].Config(), (SubRendererHolder::ConfigPair{"muzzle", "flash"}));

    Event<> plain;
    Event<int32_t> valued;
    int32_t calls = 0, last = 0;
    // The subscribing object is a temporary, gone before the event is raised, so the handler can't
    // depend on it. The returned id is the means to remove the handler later.
    const EventHandlerId a = SubscribeForwardA{&plain, [&calls] { ++calls; }}();
    SubscribeForwardB{&valued, [&last](int32_t v) { last = v; }}();
    plain.Raise();
    valued.Raise(42);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(last, 42);
    EXPECT_TRUE(plain.Remove(a));
    plain.Raise();
    EXPECT_EQ(calls, 1);
    // Without an event to subscribe to, the call throws; building the object does not.
    EXPECT_THROW(SubscribeForwardA{}(), NullReferenceError);
    EXPECT_THROW(SubscribeForwardB{}(), NullReferenceError);
}

} // namespace LegacyCallbacksTests
} // namespace Veltor::Tesk

#include "CapabilityBuilders.h"

#include "Veltor.Mods.Yarv2/StorageFiles/Capabilities/ChangeReply.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Capabilities/GuardedLeaseSlot.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Capabilities/GuardedResource.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Capabilities/GuardedResourceSlot.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Capabilities/LeaseSlot.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Capabilities/LookupReply.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Capabilities/SaveReply.h"
#include "Veltor.Mods.Yarv2/StorageRecords/Entries/EntryRecord.h"

#include "Veltor.Game/Support/Errors.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>

namespace CapabilityTests {

using namespace CapabilityBuilders;

bool IsLeaseConflict(const StorageResult& result) { return result == StorageResult::Kind31Code18(); }

class CapabilityTest : public RecordTest {
protected:
    std::shared_ptr<GuardedResource> Resource(std::shared_ptr<CountingResource> resource,
                                              std::shared_ptr<const AllowedItems> allowed) {
        TakeOnceSlot<ItemResource> slot(std::move(resource));
        return std::make_shared<GuardedResource>(records.Entry(), records.Placement(), std::move(allowed), &slot,
                                                 NewMarker());
    }

    EntryRecords records;
};

TEST(TakeOnceSlotTest, TakesOnce) {
    EXPECT_THROW(TakeOnceSlot<int>(nullptr), ArgumentNullError);
    TakeOnceSlot<int> slot(std::make_shared<int>(3));
    EXPECT_EQ(*slot.Take(), 3);
    EXPECT_FALSE(slot.IsSet());
    EXPECT_THROW(slot.Take(), InvalidOperationError);
}

TEST(LeaseSlotTest, ARefusedUseLeavesTheSlotAsItWas) {
    struct Case {
        const char* what;
        // Changes the issuer or the lease before the use, and picks what is
        // passed.
        std::function<void(std::shared_ptr<LeaseOwner>&, LeaseClosure&, std::shared_ptr<LeaseOwner>&, int64_t&)>
            arrange;
    };
    const Case cases[] = {
        {"the issuer closed", [](auto& issuer, auto&, auto&, auto&) { issuer->Close(); }},
        {"another generation", [](auto&, auto&, auto&, int64_t& generation) { generation = 8; }},
        {"another issuer", [](auto&, auto&, auto& passed, auto&) { passed = std::make_shared<LeaseOwner>(); }},
        {"used before", [](auto& issuer, LeaseClosure& lease, auto&, auto&) { (void)lease.TryAcquire(issuer, 7); }},
        {"no issuer", [](auto&, auto&, auto& passed, auto&) { passed = nullptr; }},
    };
    for (const Case& c : cases) {
        auto issuer = std::make_shared<LeaseOwner>();
        auto lease = std::make_shared<LeaseClosure>(issuer, 7);
        LeaseSlot slot(lease);
        std::shared_ptr<LeaseOwner> passed = issuer;
        int64_t generation = 7;
        c.arrange(issuer, *lease, passed, generation);
        auto used = slot.TryUse(passed, generation);
        ASSERT_FALSE(used.Succeeded()) << c.what;
        EXPECT_TRUE(IsLeaseConflict(used.Error())) << c.what;
        EXPECT_EQ(slot.Lease(), lease) << c.what;
    }

    auto issuer = std::make_shared<LeaseOwner>();
    auto lease = std::make_shared<LeaseClosure>(issuer, 7);
    LeaseSlot slot(lease);
    auto used = slot.TryUse(issuer, 7);
    ASSERT_TRUE(used.Succeeded());
    EXPECT_EQ(used.Value()->Owner, issuer);
    EXPECT_FALSE(slot.IsSet());
    EXPECT_TRUE(IsLeaseConflict(slot.TryUse(issuer, 7).Error())) << "a second use";
    EXPECT_THROW(LeaseSlot(nullptr), ArgumentNullError);
}

TEST(LeaseSlotTest, ReleaseEndsTheLease) {
    auto issuer = std::make_shared<LeaseOwner>();
    auto lease = std::make_shared<LeaseClosure>(issuer, 1);
    LeaseSlot slot(lease);
    slot.Release();
    EXPECT_EQ(lease->Taken(), 1);
    EXPECT_FALSE(lease->TryAcquire(issuer, 1).Succeeded());
    EXPECT_TRUE(IsLeaseConflict(slot.TryUse(issuer, 1).Error()));
    EXPECT_THROW(slot.Current(), ObjectDisposedError);
    slot.Release();
}

TEST(LeaseSlotTest, OfTwoRacingUsersExactlyOneSucceeds) {
    for (int round = 0; round < 500; ++round) {
        auto issuer = std::make_shared<LeaseOwner>();
        LeaseSlot slot(std::make_shared<LeaseClosure>(issuer, round));
        std::atomic<int> wins{0};
        std::atomic<int> conflicts{0};
        {
            auto use = [&] {
                auto used = slot.TryUse(issuer, round);
                if (used.Succeeded())
                    ++wins;
                else if (IsLeaseConflict(used.Error()))
                    ++conflicts;
            };
            std::jthread a(use);
            std::jthread b(use);
        }
        ASSERT_EQ(wins.load(), 1) << round;
        ASSERT_EQ(conflicts.load(), 1) << round;
    }
}

TEST_F(CapabilityTest, LeaseSlotReadsThroughItsResource) {
    auto item = NewMarker();
    auto resource = Resource(std::make_shared<CountingResource>(), Allowed({item}));
    LeaseSlot slot(std::make_shared<LeaseClosure>(std::make_shared<LeaseOwner>(), 0), resource);
    EXPECT_EQ(slot.Current(), resource);
    EXPECT_EQ(slot.SourceText(), Hex64('d'));
    EXPECT_EQ(slot.FirstPartText(), Hex64('a'));
    EXPECT_EQ(slot.Number(), 1);
    EXPECT_EQ(slot.AllowedItemList(), std::vector<ObjectRef>{item});
    EXPECT_EQ(slot.Placement(), resource->Placement());
    EXPECT_EQ(slot.Resource(), resource->Resource());
    EXPECT_THROW(LeaseSlot(std::make_shared<LeaseClosure>(nullptr, 0)).Current(), ObjectDisposedError)
        << "a slot that leases no resource";
}

TEST(GuardedLeaseTest, EveryTestOfTheGuardedUse) {
    struct Case {
        const char* what;
        std::function<void(LeaseOwner&, RunOnceGuard&, GuardedLeaseToken&)> change;
        bool otherGuard;
        int64_t generation;
    };
    const Case cases[] = {
        {"as issued", [](auto&, auto&, auto&) {}, false, 3},
        {"the issuer closed", [](LeaseOwner& issuer, auto&, auto&) { issuer.Close(); }, false, 3},
        {"the guard ran", [](auto&, RunOnceGuard& guard, auto&) { guard.Invoke(); }, false, 3},
        {"the guard moved on", [](auto&, RunOnceGuard& guard, auto&) { guard.NextGeneration(); }, false, 3},
        {"marked used", [](auto&, auto&, GuardedLeaseToken& token) { token.MarkUsed(); }, false, 3},
        {"another guard", [](auto&, auto&, auto&) {}, true, 3},
        {"another generation", [](auto&, auto&, auto&) {}, false, 4},
    };
    for (const Case& c : cases) {
        auto issuer = std::make_shared<LeaseOwner>();
        auto guard = std::make_shared<RunOnceGuard>([](RunOnceGuard&) {}, 10);
        auto other = std::make_shared<RunOnceGuard>([](RunOnceGuard&) {}, 10);
        auto value = NewMarker();
        auto token = std::make_shared<GuardedLeaseToken>(issuer, 3, guard, value);
        GuardedLeaseSlot slot(token);
        c.change(*issuer, *guard, *token);
        const bool holds = c.generation == 3 && !issuer->Closed() && !guard->Done() && guard->Generation() == 10;

        // Try-get tests neither identities nor the used flag.
        ObjectRef got = NewMarker();
        auto peeked = token->TryGet(c.generation, got);
        EXPECT_EQ(peeked.Succeeded(), holds) << c.what;
        EXPECT_EQ(got, holds ? value : nullptr) << c.what;
        if (holds) {
            EXPECT_EQ(peeked.Value(), guard) << c.what;
        }

        auto used = slot.TryUse(issuer, c.generation, c.otherGuard ? other.get() : guard.get());
        if (std::string(c.what) == "as issued") {
            ASSERT_TRUE(used.Succeeded());
            EXPECT_EQ(used.Value(), token);
            EXPECT_FALSE(slot.IsSet());
        } else {
            ASSERT_FALSE(used.Succeeded()) << c.what;
            EXPECT_TRUE(IsLeaseConflict(used.Error())) << c.what;
            EXPECT_TRUE(slot.IsSet()) << c.what;
        }
    }
    EXPECT_THROW(GuardedLeaseSlot(nullptr), ArgumentNullError);
}

TEST(GuardedLeaseTest, TakeAndGetEmptiesTheSlotAndReleaseEndsTheLease) {
    auto issuer = std::make_shared<LeaseOwner>();
    auto guard = std::make_shared<RunOnceGuard>([](RunOnceGuard&) {});
    auto value = NewMarker();
    auto token = std::make_shared<GuardedLeaseToken>(issuer, 0, guard, value);
    GuardedLeaseSlot slot(token);
    ObjectRef got;
    auto taken = GuardedLeaseToken::TakeAndGet(slot.Field(), 0, got);
    ASSERT_TRUE(taken.Succeeded());
    EXPECT_EQ(got, value);
    EXPECT_FALSE(slot.IsSet());
    auto again = GuardedLeaseToken::TakeAndGet(slot.Field(), 0, got);
    EXPECT_TRUE(IsLeaseConflict(again.Error()));
    EXPECT_EQ(got, nullptr);

    GuardedLeaseSlot released(token);
    released.Release();
    EXPECT_EQ(token->Used(), 1);
    EXPECT_TRUE(IsLeaseConflict(released.TryUse(issuer, 0, guard.get()).Error()));
}

TEST_F(CapabilityTest, GuardedResourceChecksItsPartsInOrder) {
    auto allowed = Allowed({NewMarker()});
    struct Case {
        const char* what;
        std::function<void()> make;
        const char* param;
    };
    auto make = [&](std::shared_ptr<const ValidatedEntryRecord> entry,
                    std::shared_ptr<const SizedEntryRecord> placement, std::shared_ptr<const AllowedItems> items,
                    bool withSlot, ObjectRef extra) {
        TakeOnceSlot<ItemResource> slot(std::make_shared<CountingResource>());
        GuardedResource(std::move(entry), std::move(placement), std::move(items), withSlot ? &slot : nullptr,
                        std::move(extra));
    };
    const Case cases[] = {
        {"no entry", [&] { make(nullptr, nullptr, nullptr, false, nullptr); }, "entry"},
        {"no placement", [&] { make(records.Entry(), nullptr, nullptr, false, nullptr); }, "placement"},
        {"no items", [&] { make(records.Entry(), records.Placement(), nullptr, false, nullptr); }, "allowed"},
        {"another number", [&] { make(records.Entry(1), records.Placement(2), allowed, true, NewMarker()); },
         "placement"},
        {"another first part",
         [&] { make(records.Entry(1, 'a'), records.Placement(1, 'b'), allowed, true, NewMarker()); }, "placement"},
        {"no slot", [&] { make(records.Entry(), records.Placement(), allowed, false, nullptr); }, "slot"},
        {"no extra", [&] { make(records.Entry(), records.Placement(), allowed, true, nullptr); }, "extra"},
    };
    for (const Case& c : cases) {
        try {
            c.make();
            ADD_FAILURE() << c.what;
        } catch (const ArgumentError& e) {
            EXPECT_EQ(e.ParamName(), c.param) << c.what;
        }
    }
    TakeOnceSlot<ItemResource> taken(std::make_shared<CountingResource>());
    taken.Take();
    EXPECT_THROW(GuardedResource(records.Entry(), records.Placement(), allowed, &taken, NewMarker()),
                 InvalidOperationError);
}

TEST_F(CapabilityTest, UseAnswersOnlyTheAllowedObjectsUntilDisposed) {
    auto item = std::make_shared<const int>(5);
    auto counting = std::make_shared<CountingResource>();
    auto resource = Resource(counting, Allowed({item}));
    EXPECT_EQ(resource->Use(item), item);
    EXPECT_THROW(resource->Use(std::make_shared<const int>(5)), ArgumentError) << "equal, but not the same object";
    EXPECT_THROW(resource->Use(nullptr), ArgumentError);
    EXPECT_EQ(counting->uses.load(), 1);
    resource->Dispose();
    resource->Dispose();
    EXPECT_EQ(counting->disposals.load(), 1);
    EXPECT_THROW(resource->Use(item), ObjectDisposedError);

    GuardedResourceSlot slot(Resource(std::make_shared<CountingResource>(), Allowed({})));
    EXPECT_TRUE(slot.IsSet());
    auto once = slot.TakeOnce();
    EXPECT_THROW(slot.TakeOnce(), InvalidOperationError);
    auto disposing = std::make_shared<CountingResource>();
    slot.Set(Resource(disposing, Allowed({})));
    slot.TakeAndDispose();
    slot.TakeAndDispose();
    EXPECT_FALSE(slot.IsSet());
    EXPECT_EQ(disposing->disposals.load(), 1);
}

TEST_F(CapabilityTest, APairMatchesItsOwnReceipt) {
    auto data = NewMarker();
    PlacedEntryPair pair(records.Entry(), records.Placement(), data);
    auto receipt = [&](std::shared_ptr<const ValidatedEntryRecord> entry, ObjectRef receiptData) {
        return SaveReceipt{std::move(entry), std::move(receiptData)};
    };
    const SaveReceipt same = receipt(records.Entry(), data);
    EXPECT_TRUE(pair.Matches(&same));
    EXPECT_FALSE(pair.Matches(nullptr));
    const SaveReceipt cases[] = {
        receipt(records.Entry(), NewMarker()),
        receipt(records.Entry(1, 'a', 'e'), data),
        receipt(records.Entry(2), data),
        receipt(records.Entry(1, 'b'), data),
        receipt(nullptr, data),
    };
    for (const SaveReceipt& other : cases) EXPECT_FALSE(pair.Matches(&other));
    EXPECT_THROW(PlacedEntryPair(records.Entry(), records.Placement(), nullptr), ArgumentNullError);
    EXPECT_THROW(PlacedEntryPair(records.Entry(2), records.Placement(), data), ArgumentError);
}

class Subject : public ReplySubject {
public:
    int64_t OwnerGeneration() const noexcept override { return generation; }
    std::atomic<int64_t> generation{4};
};

TEST_F(CapabilityTest, LookupRepliesHoldWhatTheirKindSays) {
    auto subject = std::make_shared<Subject>();
    auto complete = EntryRecord::Create(Stages(), {}, 1, 0, 0, std::nullopt);
    auto incomplete = EntryRecord::Create(Stages(), {}, 0, 0, 0, StorageResult::Kind25Code15());
    auto error = StorageResult::Kind25Code15();
    struct Case {
        const char* what;
        std::function<void()> make;
        bool accepted;
    };
    const Case cases[] = {
        {"found, complete", [&] { LookupReply::Found(subject, complete); }, true},
        {"found, incomplete", [&] { LookupReply::Found(subject, incomplete); }, false},
        {"found, none", [&] { LookupReply::Found(subject, nullptr); }, false},
        {"found with data", [&] { LookupReply::FoundWithData(subject, incomplete, NewMarker()); }, true},
        {"found without data", [&] { LookupReply::FoundWithData(subject, complete, nullptr); }, false},
        {"failed at no entry", [&] { LookupReply::FailedAt(subject, nullptr, error); }, true},
        {"failed at, no error", [&] { LookupReply::FailedAt(subject, complete, std::nullopt); }, false},
        {"failed", [&] { LookupReply::Failed(subject, error); }, true},
        {"failed, no error", [&] { LookupReply::Failed(subject, std::nullopt); }, false},
        {"found with an error", [&] { LookupReply::Create(0, subject, complete, nullptr, error); }, false},
    };
    for (const Case& c : cases) {
        if (c.accepted)
            EXPECT_NO_THROW(c.make()) << c.what;
        else
            EXPECT_THROW(c.make(), ArgumentError) << c.what;
    }
    // The kind is tested before the subject.
    EXPECT_THROW(LookupReply::Create(4, nullptr, complete, nullptr, std::nullopt), ArgumentOutOfRangeError);
    EXPECT_THROW(LookupReply::Create(-1, subject, complete, nullptr, std::nullopt), ArgumentOutOfRangeError);
    EXPECT_THROW(LookupReply::Found(nullptr, complete), ArgumentNullError);

    auto reply = LookupReply::Found(subject, complete);
    EXPECT_EQ(reply->SubjectGeneration(), 4);
    EXPECT_TRUE(reply->IsFor(subject.get()));
    EXPECT_FALSE(reply->IsFor(std::make_shared<Subject>().get())) << "an equal subject, not the same";
    subject->generation = 5;
    EXPECT_FALSE(reply->IsFor(subject.get()));
}

TEST_F(CapabilityTest, SaveAndChangeRepliesHoldWhatTheirKindSays) {
    auto data = NewMarker();
    auto pair = std::make_shared<const PlacedEntryPair>(records.Entry(), records.Placement(), data);
    auto receipt = std::make_shared<const SaveReceipt>(SaveReceipt{records.Entry(), data});
    auto otherReceipt = std::make_shared<const SaveReceipt>(SaveReceipt{records.Entry(), NewMarker()});
    auto error = StorageResult::Kind25Code15();
    auto first = NewMarker();
    auto second = NewMarker();
    struct Case {
        const char* what;
        std::function<void()> make;
        bool accepted;
    };
    const Case cases[] = {
        {"saved", [&] { SaveReply::Saved(pair, data, receipt); }, true},
        {"saved, another receipt", [&] { SaveReply::Saved(pair, data, otherReceipt); }, false},
        {"saved without data", [&] { SaveReply::Saved(pair, nullptr, receipt); }, false},
        {"declined", [&] { SaveReply::Declined(error); }, true},
        {"declined without an error", [&] { SaveReply::Declined(std::nullopt); }, false},
        {"failed with a pair", [&] { SaveReply::Create(2, nullptr, pair, nullptr, error); }, false},
        {"save kind 7", [&] { SaveReply::Create(7, receipt, nullptr, nullptr, std::nullopt); }, true},
        {"no change", [&] { ChangeReply::None(); }, true},
        {"no change with a value", [&] { ChangeReply::Create(0, nullptr, nullptr, first, nullptr, std::nullopt); },
         false},
        {"changed", [&] { ChangeReply::Changed(pair, first, receipt); }, true},
        {"changed, another receipt", [&] { ChangeReply::Changed(pair, first, otherReceipt); }, false},
        {"created", [&] { ChangeReply::Created(first, second, receipt); }, true},
        {"created without a second", [&] { ChangeReply::Created(first, nullptr, receipt); }, false},
        {"failed A with a first value", [&] { ChangeReply::Create(3, receipt, nullptr, first, nullptr, error); }, true},
        {"failed B", [&] { ChangeReply::FailedB(error, receipt); }, true},
        {"failed B without a receipt", [&] { ChangeReply::FailedB(error, nullptr); }, false},
        {"failed A with a second value", [&] { ChangeReply::Create(3, receipt, nullptr, first, second, error); },
         false},
        {"change kind 9", [&] { ChangeReply::Create(9, nullptr, pair, first, second, error); }, true},
    };
    for (const Case& c : cases) {
        if (c.accepted)
            EXPECT_NO_THROW(c.make()) << c.what;
        else
            EXPECT_THROW(c.make(), ArgumentError) << c.what;
    }
}

} // namespace CapabilityTests

/*
 * Covers a session's life: what its constructor accepts, what Dispose releases, how losing the
 * owner ends it, and when a lease may begin on it. The second half tests PendingHandoff, which
 * holds a guard, a resource, an id and a payload until someone with the right key takes them
 * together or Abandon lets them go. Each handoff ends in just one of those ways, first tested in
 * sequence and then with two threads racing.
 */
#include "SessionFixture.h"

#include "Veltor.Mods.Yarv2/StorageFiles/Capabilities/GuardedResource.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Sessions/PendingHandoff.h"

#include "Veltor.Game/Support/Errors.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>

namespace StorageSessionTests {

using namespace SessionFixture;

class StorageSessionTest : public SessionTest {};

TEST_F(StorageSessionTest, ConstructionChecksEachPartInOrder) {
    auto session = NewSession();
    EXPECT_NE(session->FirstCapability(), nullptr);
    // The two capabilities are separate objects, and another session over the same root and owner
    // has its own.
    EXPECT_NE(session->FirstCapability(), session->SecondCapability());
    EXPECT_NE(session->FirstCapability(), NewSession()->FirstCapability());

    struct Case {
        const char* what;
        std::function<void()> make;
        const char* param;
    };
    auto other = std::make_shared<SessionOwner>(nullptr);
    auto released = std::make_shared<SessionOwner>(root.get());
    released->Release();
    // Each of the first five rows supplies one more argument than the row before and leaves the
    // rest null. The parameter named in the error therefore shows which check ran first. The last
    // two rows pass a full set with an unusable owner.
    const Case cases[] = {
        {"no root", [&] { StorageSession(nullptr, nullptr, nullptr, nullptr, nullptr); }, "root"},
        {"no owner", [&] { StorageSession(root, nullptr, nullptr, nullptr, nullptr); }, "owner"},
        {"no third value", [&] { StorageSession(root, owner, nullptr, nullptr, nullptr); }, "third"},
        {"no reporter", [&] { StorageSession(root, owner, NewMarker(), nullptr, nullptr); }, "reporter"},
        {"no fifth argument", [&] { StorageSession(root, owner, NewMarker(), reporter, nullptr); }, "fifth"},
        {"an owner of another root", [&] { StorageSession(root, other, NewMarker(), reporter, NewMarker()); }, "owner"},
        {"a released owner", [&] { StorageSession(root, released, NewMarker(), reporter, NewMarker()); }, "owner"},
    };
    for (const Case& c : cases) {
        try {
            c.make();
            ADD_FAILURE() << c.what;
        } catch (const ArgumentError& e) {
            // The name has to match as well as the type, since several rows would throw an
            // ArgumentError for some reason anyway. Any other exception escapes and fails the
            // test.
            EXPECT_EQ(e.ParamName(), c.param) << c.what;
        }
    }
}

TEST_F(StorageSessionTest, DisposeReleasesTheOwnerAndTheRootOnce) {
    auto session = NewSession();
    session->Dispose();
    session->Dispose();
    // The second Dispose must do nothing: the owner counts its releases, and two would mean it was
    // let go twice.
    EXPECT_EQ(owner->Releases(), 1);
    EXPECT_TRUE(owner->Released());
    EXPECT_TRUE(root->Closed());
    EXPECT_THROW(session->FirstCapability(), ObjectDisposedError);
    EXPECT_THROW(session->SecondCapability(), ObjectDisposedError);
    EXPECT_THROW(session->EnsureValid(), ObjectDisposedError);
}

TEST_F(StorageSessionTest, ALostOwnerEndsTheSessionButNotItsCapabilities) {
    struct Case {
        const char* what;
        std::function<void(SessionOwner&)> lose;
    };
    const Case cases[] = {
        {"released", [](SessionOwner& o) { o.Release(); }},
        {"naming another root", [](SessionOwner& o) { o.Rebind(nullptr); }},
    };
    for (const Case& c : cases) {
        // A lost owner cannot serve the next row, so each gets a new one. It must be assigned
        // before NewSession, which reads the owner member.
        owner = std::make_shared<SessionOwner>(root.get());
        auto session = NewSession();
        EXPECT_NO_THROW(session->EnsureValid()) << c.what;
        c.lose(*owner);
        EXPECT_THROW(session->EnsureValid(), ObjectDisposedError) << c.what;
        EXPECT_THROW(session->BeginLease(lease), ObjectDisposedError) << c.what;
        TakeOnceSlot<ItemResource> slot(std::make_shared<CountingResource>());
        EXPECT_THROW(GuardedResource::Create(session.get(), records.Entry(), records.Placement(), Allowed({}), &slot,
                                             NewMarker()),
                     ObjectDisposedError)
            << c.what;
        // The session is checked before the slot is touched. A refused Create thus leaves the
        // resource with its caller, who must still dispose of it.
        EXPECT_TRUE(slot.IsSet()) << c.what << ": nothing was taken";
        EXPECT_NO_THROW(session->FirstCapability()) << c.what;
        EXPECT_NO_THROW(session->SecondCapability()) << c.what;
    }
    // With no session at all the error is a null argument, not a disposed object.
    TakeOnceSlot<ItemResource> slot(std::make_shared<CountingResource>());
    EXPECT_THROW(
        GuardedResource::Create(nullptr, records.Entry(), records.Placement(), Allowed({}), &slot, NewMarker()),
        ArgumentNullError);
}

TEST_F(StorageSessionTest, ALeaseBeginsOnlyOnTheRootsCurrentEntry) {
    owner = std::make_shared<SessionOwner>(root.get());
    auto session = NewSession();
    auto begun = session->BeginLease(lease);
    ASSERT_TRUE(begun.Succeeded());
    const auto& sessionLease = begun.Value()->Lease;
    EXPECT_EQ(sessionLease->Session(), session.get());
    EXPECT_EQ(sessionLease->Root(), root);
    EXPECT_EQ(sessionLease->Reporter(), reporter);
    // Currency is asked afresh, not fixed when the lease begins: the same lease answers false
    // further down, once another entry has been made current.
    EXPECT_TRUE(sessionLease->IsCurrent());

    auto other = NewEntryHandle(handleSession, std::make_shared<int>(2), nullptr);
    EXPECT_EQ(session->BeginLease(other).Error(), StorageResult::Kind31Code18()) << "not the current entry";
    EXPECT_EQ(session->BeginLease(nullptr).Error(), StorageResult::Kind31Code18());
    handleSession->SetCurrent(other->State());
    EXPECT_FALSE(sessionLease->IsCurrent()) << "the session moved on";
    EXPECT_TRUE(session->BeginLease(other).Succeeded());
    // The entry is still the current one here, so closing alone is what stops it. BeginLease turns
    // that into a result, while building a SessionLease directly throws.
    other->Close();
    EXPECT_EQ(session->BeginLease(other).Error(), StorageResult::Kind31Code18()) << "a closed lease";
    EXPECT_THROW(SessionLease(session.get(), root, other, reporter), ObjectDisposedError);
}

class CountingDisposable : public Disposable {
public:
    void Dispose() override { ++disposals; }
    // Atomic because the race tests may dispose on one thread and read the count on another.
    std::atomic<int> disposals{0};
};

// One handoff together with its original parts, so a test can compare what was taken with what
// went in. The handoff is declared after the parts it is built from. The guard's callback captures
// this object, which must therefore stay where it is.
struct Handoff {
    std::atomic<int> guardRuns{0};
    std::shared_ptr<CountingDisposable> resource = std::make_shared<CountingDisposable>();
    ObjectRef key = NewMarker();
    ObjectRef payload = NewMarker();
    StorageId id = StorageId::New();
    std::shared_ptr<RunOnceGuard> guard = std::make_shared<RunOnceGuard>([this](RunOnceGuard&) { ++guardRuns; });
    PendingHandoff handoff{guard, resource, key, payload, id};

    struct Taken {
        bool taken = false;
        std::shared_ptr<RunOnceGuard> guard;
        std::shared_ptr<Disposable> resource;
        StorageId id;
        ObjectRef payload;
    };
    // Starts from empty outputs and returns them along with the answer, so a failed take that
    // fills in any of them is noticed.
    Taken Take(const ObjectRef& with) {
        Taken t;
        t.taken = handoff.TryTake(with, t.guard, t.resource, t.id, t.payload);
        return t;
    }
};

// A failed take must hand over nothing at all, not merely return false. For the id, nothing means
// the zero id.
void ExpectEmpty(const Handoff::Taken& t, const char* what) {
    EXPECT_FALSE(t.taken) << what;
    EXPECT_EQ(t.guard, nullptr) << what;
    EXPECT_EQ(t.resource, nullptr) << what;
    EXPECT_TRUE(t.id.IsZero()) << what;
    EXPECT_EQ(t.payload, nullptr) << what;
}

TEST(PendingHandoffTest, OnlyTheOwnerKeyTakesItAndAbandonEndsIt) {
    Handoff h;
    ExpectEmpty(h.Take(NewMarker()), "a wrong key");
    ExpectEmpty(h.Take(nullptr), "no key");
    // Wrong or missing keys do not use the handoff up; the right key still works afterwards.
    EXPECT_TRUE(h.handoff.IsPending());
    auto taken = h.Take(h.key);
    ASSERT_TRUE(taken.taken);
    EXPECT_EQ(taken.guard, h.guard);
    EXPECT_EQ(taken.resource, h.resource);
    EXPECT_EQ(taken.id, h.id);
    EXPECT_EQ(taken.payload, h.payload);
    ExpectEmpty(h.Take(h.key), "a second take");
    // After a take there is nothing left to let go, so neither the guard nor the resource may be
    // touched, or the taker would lose what it now owns.
    h.handoff.Abandon();
    EXPECT_EQ(h.guardRuns.load(), 0) << "what was handed out is the taker's";
    EXPECT_EQ(h.resource->disposals.load(), 0);

    Handoff abandoned;
    abandoned.handoff.Abandon();
    EXPECT_EQ(abandoned.guardRuns.load(), 1);
    EXPECT_EQ(abandoned.resource->disposals.load(), 1);
    ExpectEmpty(abandoned.Take(abandoned.key), "after Abandon");
    // A second Abandon must find nothing: both counts stay at one.
    abandoned.handoff.Abandon();
    EXPECT_EQ(abandoned.guardRuns.load(), 1);
    EXPECT_EQ(abandoned.resource->disposals.load(), 1);
}

TEST(PendingHandoffTest, ConstructionNeedsEveryPart) {
    Handoff h;
    EXPECT_THROW(PendingHandoff(nullptr, h.resource, h.key, h.payload, h.id), ArgumentNullError);
    EXPECT_THROW(PendingHandoff(h.guard, nullptr, h.key, h.payload, h.id), ArgumentNullError);
    EXPECT_THROW(PendingHandoff(h.guard, h.resource, nullptr, h.payload, h.id), ArgumentNullError);
    EXPECT_THROW(PendingHandoff(h.guard, h.resource, h.key, nullptr, h.id), ArgumentNullError);
    // The zero id is refused as out of range rather than null. It is also what a failed take
    // returns, so a real handoff cannot be mistaken for an empty one.
    EXPECT_THROW(PendingHandoff(h.guard, h.resource, h.key, h.payload, StorageId()), ArgumentOutOfRangeError);
}

// Two takers with the right key: one gets everything, the other nothing,
// and nothing is run or disposed under the winner.
TEST(PendingHandoffTest, RacingOwnersNeverBothFail) {
    // Repeated with a new handoff each time, because one run may well miss the moment when the two
    // threads overlap.
    for (int round = 0; round < 500; ++round) {
        Handoff h;
        Handoff::Taken first;
        Handoff::Taken second;
        {
            std::jthread a([&] { first = h.Take(h.key); });
            std::jthread b([&] { second = h.Take(h.key); });
        }
        // Exactly one of them took it: both true would share one resource between two owners, and
        // both false would lose it.
        ASSERT_NE(first.taken, second.taken) << round;
        const Handoff::Taken& winner = first.taken ? first : second;
        ASSERT_EQ(winner.resource, h.resource) << round;
        ASSERT_EQ(winner.payload, h.payload) << round;
        ASSERT_EQ(h.guardRuns.load(), 0) << round;
        ASSERT_EQ(h.resource->disposals.load(), 0) << round;
    }
}

// A taker racing Abandon either gets everything or nothing, and whatever
// it did not get was let go of exactly once.
TEST(PendingHandoffTest, ATakerRacingAbandonNeverGetsHalf) {
    for (int round = 0; round < 500; ++round) {
        Handoff h;
        Handoff::Taken taken;
        {
            std::jthread a([&] { taken = h.Take(h.key); });
            std::jthread b([&] { h.handoff.Abandon(); });
        }
        // If the taker won, Abandon must have found nothing, so both counts are zero and the parts
        // are the taker's. If Abandon won, the taker holds nothing and the guard and resource were
        // each let go once.
        if (taken.taken) {
            ASSERT_EQ(h.guardRuns.load(), 0) << round;
            ASSERT_EQ(h.resource->disposals.load(), 0) << round;
            ASSERT_NE(taken.payload, nullptr) << round;
        } else {
            ExpectEmpty(taken, "lost to Abandon");
            ASSERT_EQ(h.guardRuns.load(), 1) << round;
            ASSERT_EQ(h.resource->disposals.load(), 1) << round;
        }
    }
}

} // namespace StorageSessionTests

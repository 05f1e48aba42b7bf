/*
 * Follows a map from its facts to its final status. GetStatus examines the map and either settles
 * it at once or answers ChecksPending, after which the lint checks settle it and a callback
 * announces the result. TableChecks supplies the facts and the scripted failures. WaitForChecks
 * has to come before settled statuses and announcements are compared, as they can still change
 * until then.
 */
#include "Veltor.Game/Hosting/MapStatusCache.h"

#include "Veltor.Game/Support/Errors.h"

#include "TestSupport/CapturedLog.h"

#include <gtest/gtest.h>

#include <map>
#include <mutex>
#include <stdexcept>

namespace Veltor {
namespace MapStatusCacheTests {

// Facts by map id; the checks fail with "fails", break with "breaks".
class TableChecks final : public MapStatusChecks {
public:
    MapFacts Examine(std::string_view id) override {
        ++examined;
        if (id == "unbuildable") throw ContentError("the rules do not build");
        auto found = facts.find(std::string(id));
        // An id without an entry gets facts that call for checks, which is why "checked", "fails"
        // and "breaks" start as pending.
        return found != facts.end() ? found->second : MapFacts{true, false, 0};
    }
    void RunLintChecks(std::string_view id, const Report& onError, const Report&) override {
        if (id == "fails") onError("bad");
        // Not a ContentError and not reported through onError: an exception of another kind must
        // also end as Unusable.
        if (id == "breaks") throw std::runtime_error("checker broke");
    }
    std::map<std::string, MapFacts> facts;
    int examined = 0;
};

TEST(MapStatusCache, StatusesComeFromTheFactsAndThenFromTheChecks) {
    auto checks = std::make_shared<TableChecks>();
    // The number is the map's count of player definitions: 63 is still usable, 64 is not, and
    // "huge" is refused without waiting for checks.
    checks->facts = {{"plain", {false, false, 0}}, {"ruled", {false, true, 63}}, {"huge", {true, true, 64}}};
    std::mutex lock;
    std::map<std::string, int32_t> announced;
    MapStatusCache cache(
        checks,
        [&](std::string id, int32_t status) {
            // The lock lets the callback come from another thread than the test's. After
            // WaitForChecks the map is read without it.
            std::lock_guard guard(lock);
            announced[id] = status;
        },
        true);
    Testing::CapturedLog log;
    struct Case {
        std::string id;
        int32_t first;
        int32_t settled;
    };
    const Case cases[] = {
        {"plain", MapStatusCache::Usable, MapStatusCache::Usable},
        {"ruled", MapStatusCache::Usable + MapStatusCache::OwnRules, MapStatusCache::Usable + MapStatusCache::OwnRules},
        {"huge", MapStatusCache::Unusable, MapStatusCache::Unusable},
        {"checked", MapStatusCache::ChecksPending, MapStatusCache::Usable},
        {"fails", MapStatusCache::ChecksPending, MapStatusCache::Unusable},
        {"breaks", MapStatusCache::ChecksPending, MapStatusCache::Unusable},
    };
    for (const Case& c : cases) EXPECT_EQ(cache.GetStatus(c.id), c.first) << c.id;
    cache.WaitForChecks();
    for (const Case& c : cases) EXPECT_EQ(cache.StoredStatus(c.id), c.settled) << c.id;
    // Only the checked maps are announced, once their checks end.
    EXPECT_EQ(announced, (std::map<std::string, int32_t>{{"checked", MapStatusCache::Usable},
                                                         {"fails", MapStatusCache::Unusable},
                                                         {"breaks", MapStatusCache::Unusable}}));
    // A status is made once per map.
    const int examined = checks->examined;
    // The unchanged count shows that the answer came from the stored status and not from a second
    // Examine.
    EXPECT_EQ(cache.GetStatus("fails"), MapStatusCache::Unusable);
    EXPECT_EQ(checks->examined, examined);
    // A map whose rules do not build gets no status.
    EXPECT_THROW(cache.GetStatus("unbuildable"), ContentError);
    // The exception goes through to the caller and leaves nothing behind in the store.
    EXPECT_EQ(cache.StoredStatus("unbuildable"), std::nullopt);
    const auto lines = log.Lines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
        return l.find("huge has 64 player definitions") != std::string::npos;
    }));
}

TEST(MapStatusCache, WithoutChecksOrWithChecksOffEveryMapIsUsable) {
    // Both the checks and the callback may be null. In the second cache the checks exist but are
    // switched off, so even "fails" is usable, and waiting with nothing pending simply returns.
    MapStatusCache none(nullptr, nullptr, true);
    EXPECT_EQ(none.GetStatus("any"), MapStatusCache::Usable);
    auto checks = std::make_shared<TableChecks>();
    MapStatusCache off(checks, nullptr, false);
    EXPECT_EQ(off.GetStatus("fails"), MapStatusCache::Usable);
    off.WaitForChecks();
    EXPECT_EQ(off.StoredStatus("fails"), MapStatusCache::Usable);
}

} // namespace MapStatusCacheTests
} // namespace Veltor

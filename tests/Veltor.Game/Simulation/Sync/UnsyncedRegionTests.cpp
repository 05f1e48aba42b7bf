/*
 * Checks that code run inside an unsynced region cannot change the world's hash unnoticed. Run()
 * calls a function and, when checking is on and a world is given, throws if the hash differs
 * afterwards. Regions nest through a depth counter that is read without an instance, so the tests
 * also check that it returns to 0 after errors. RequireInside() relies on that depth and not on
 * whether the hash is checked.
 */
#include "Veltor.Game/Simulation/Sync/UnsyncedRegion.h"

#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"

#include <gtest/gtest.h>

#include <exception>
#include <string>

namespace Veltor {
namespace UnsyncedRegionTests {

class UnsyncedRegionTest : public ::testing::Test {
protected:
    // Adding an entity to the world changes its hash.
    void ChangeTheWorld() { world_.CreateEntityInWorld("unit"); }
    void ChangeTheWorldTwice() {
        ChangeTheWorld();
        ChangeTheWorld();
    }
    // GoogleTest builds a new fixture for each test, so entities added or a disposal in one test
    // do not reach the next.
    SimulationWorld world_;
};

TEST_F(UnsyncedRegionTest, TheOutermostCheckedRegionCatchesAChangedHash) {
    world_.CreateEntityInWorld("first"); // ID 0 adds nothing: let later ones count
    // An unchanged world lets the function's return value through.
    EXPECT_EQ(UnsyncedRegion::Run(true, &world_, [] { return 7; }), 7);
    EXPECT_THROW(UnsyncedRegion::Run(true, &world_, [&] { ChangeTheWorldTwice(); }), InvalidOperationError);
    // The depth has to be restored on the throwing path as well, or later regions would count as
    // nested and skip their check.
    EXPECT_EQ(UnsyncedRegion::CurrentDepth(), 0);

    // Unchecked, nothing is computed however the world changes.
    EXPECT_NO_THROW(UnsyncedRegion::Run(false, &world_, [&] { ChangeTheWorldTwice(); }));
    EXPECT_NO_THROW(UnsyncedRegion::Run(true, nullptr, [&] { ChangeTheWorldTwice(); }));

    // A nested region computes nothing; the outer one sees the inner change.
    EXPECT_THROW(UnsyncedRegion::Run(true, &world_,
                                     [&] {
                                         UnsyncedRegion::Run(true, &world_, [&] { ChangeTheWorldTwice(); });
                                         // Reached because the inner Run returned normally despite
                                         // the change; the depth is 1 as the outer region is still
                                         // open.
                                         EXPECT_EQ(UnsyncedRegion::CurrentDepth(), 1);
                                     }),
                 InvalidOperationError);

    // A world that starts being disposed inside skips the comparison.
    EXPECT_NO_THROW(UnsyncedRegion::Run(true, &world_, [&] {
        // The change comes before the disposal, so a comparison at the end would find a difference
        // if it were made.
        ChangeTheWorldTwice();
        world_.Dispose();
    }));
}

TEST_F(UnsyncedRegionTest, AMismatchKeepsTheFunctionsOwnErrorAsItsCause) {
    world_.CreateEntityInWorld("first");
    try {
        UnsyncedRegion::Run(true, &world_, [&] {
            // Changing the world before throwing gives the region two failures to report at once:
            // the mismatch and the function's own error.
            ChangeTheWorldTwice();
            throw ContentError("the function's own failure");
        });
        FAIL();
    } catch (const InvalidOperationError& e) {
        EXPECT_EQ(std::string(e.what()), UnsyncedRegion::MismatchMessage);
        // The cast finds the cause when the thrown object also derives from std::nested_exception,
        // as std::throw_with_nested arranges.
        const auto* nested = dynamic_cast<const std::nested_exception*>(&e);
        ASSERT_NE(nested, nullptr);
        try {
            // Throws the stored cause again; with none stored, the standard library would call
            // std::terminate.
            nested->rethrow_nested();
        } catch (const ContentError& cause) {
            EXPECT_EQ(std::string(cause.what()), "the function's own failure");
        }
    }
    // Without a mismatch the function's error passes unchanged.
    EXPECT_THROW(UnsyncedRegion::Run(true, &world_, [] { throw ContentError("alone"); }), ContentError);
    EXPECT_EQ(UnsyncedRegion::CurrentDepth(), 0);
}

TEST_F(UnsyncedRegionTest, RequireInsidePassesAtAnyDepthOnly) {
    EXPECT_THROW(UnsyncedRegion::RequireInside("only from the user interface"), InvalidOperationError);
    UnsyncedRegion::Run(false, nullptr, [] {
        UnsyncedRegion::Run(false, nullptr, [] { UnsyncedRegion::RequireInside("x"); });
        // The inner region has closed, but the outer one still keeps the depth above 0.
        UnsyncedRegion::RequireInside("x");
    });
    try {
        UnsyncedRegion::RequireInside("only from the user interface");
    } catch (const InvalidOperationError& e) {
        EXPECT_EQ(std::string(e.what()), "only from the user interface");
    }
}

} // namespace UnsyncedRegionTests
} // namespace Veltor

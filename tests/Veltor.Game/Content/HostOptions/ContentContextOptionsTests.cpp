/*
 * Follows the ownership of a service set from a holder, through the options taken from it, to the
 * leases that share it. The holder owns the set until TakeData, which works once; from then on the
 * options are responsible for it. The options can give the set away through TakeServices while no
 * lease is alive, or share it through leases. If the options are disposed first, the last share to
 * go disposes the set. A list filled by a recording service shows when that happens and how often.
 */
#include "Veltor.Game/Content/HostOptions/ContentContextOptions.h"

#include "Veltor.Game/Content/HostOptions/ContentOptionsHolder.h"
#include "Veltor.Game/Content/Services/ContentServiceLease.h"
#include "Veltor.Game/Content/Services/ContentServiceSet.h"
#include "Veltor.Game/Content/HostOptions/ContentSettingsSnapshot.h"
#include "Veltor.Game/Support/Errors.h"

#include "TestSupport/Content/TestServices.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltor {
namespace ContentContextOptionsTests {

using Testing::Greeter;
using Testing::RecordingService;

class ContentContextOptionsTest : public ::testing::Test {
protected:
    // Builds a holder around a set with a single service. The fixture keeps only a weak pointer to
    // the set, so it does not prolong the set's life and can tell when the set is destroyed.
    std::shared_ptr<ContentOptionsHolder> Holder() {
        auto service = std::make_shared<RecordingService>("s", disposed_);
        std::vector<TypedService> services = {TypedService::Create<Greeter>(service)};
        auto set = std::make_shared<ContentServiceSet>(std::move(services));
        set_ = set;
        return ContentOptionsHolder::Create(std::move(set), IdentityLoaderFilter(), settings_,
                                            ContentContextMode::Standard, MapCacheKind::Previews);
    }
    // The recording service shares this list, which stays empty until the set is disposed; its
    // size counts the disposals.
    bool SetDisposed() const { return !disposed_->empty(); }
    // Looks the service up and calls it, so a view that returns a dead or wrong service fails too.
    static bool Finds(const ContentServiceView& view) {
        std::shared_ptr<Greeter> greeter;
        return view.TryGet(greeter) && greeter->Greet() == "hello from s";
    }

    std::shared_ptr<std::vector<std::string>> disposed_ = std::make_shared<std::vector<std::string>>();
    std::shared_ptr<const ContentSettingsSnapshot> settings_ = std::make_shared<const ContentSettingsSnapshot>(
        "tesk", std::make_shared<const GraphicsSettings>(),
        std::make_shared<const ContentSettingsSnapshot::OverrideTable>(), 16);
    std::weak_ptr<ContentServiceSet> set_;
};

TEST_F(ContentContextOptionsTest, ADefaultHolderIsReadyForTheStandardModesOnly) {
    auto holder = ContentOptionsHolder::CreateDefault(settings_);
    EXPECT_TRUE(holder->IsReadyFor(ContentContextMode::Standard, MapCacheKind::Previews));
    // Both the mode and the cache kind have to match; each of these two lines changes just one of
    // them.
    EXPECT_FALSE(holder->IsReadyFor(ContentContextMode::Private, MapCacheKind::Previews));
    EXPECT_FALSE(holder->IsReadyFor(ContentContextMode::Standard, MapCacheKind::NoPreviews));
    auto options = holder->TakeData();
    EXPECT_TRUE(options->CurrentServices()->Items()->empty());
    EXPECT_EQ(options->Settings(), settings_);
    auto loader = std::make_shared<Testing::PlainService>();
    // The default filter hands back the very loader it was given.
    EXPECT_EQ(options->LoaderFilter()(loader), loader);
    EXPECT_THROW(ContentOptionsHolder::CreateDefault(nullptr), ArgumentNullError);
}

TEST_F(ContentContextOptionsTest, AHolderHandsItsOptionsOverOnce) {
    auto holder = Holder();
    auto options = holder->TakeData();
    EXPECT_FALSE(holder->IsReadyFor(ContentContextMode::Standard, MapCacheKind::Previews));
    EXPECT_THROW(holder->TakeData(), InvalidOperationError);
    // After the hand-over the holder no longer owns the set, so disposing it must leave the
    // services working for the options.
    holder->Dispose();
    EXPECT_FALSE(SetDisposed());
    EXPECT_EQ(options->Mode(), ContentContextMode::Standard);
    EXPECT_EQ(options->MapCacheMode(), MapCacheKind::Previews);
    EXPECT_TRUE(Finds(*options->CurrentServices()));
}

TEST_F(ContentContextOptionsTest, AHolderDisposedBeforeTheHandOverDisposesTheSet) {
    auto holder = Holder();
    holder->Dispose();
    EXPECT_TRUE(SetDisposed());
    EXPECT_THROW(holder->TakeData(), InvalidOperationError);
    // Disposing again must not reach the set a second time, hence the single entry.
    holder->Dispose();
    EXPECT_EQ(disposed_->size(), 1u);
}

TEST_F(ContentContextOptionsTest, TheSetCannotBeTakenWhileALeaseIsAlive) {
    // The temporary holder is destroyed at the end of this statement; the set survives because it
    // has already been handed over.
    auto options = Holder()->TakeData();
    auto lease = options->ShareServices();
    EXPECT_THROW(options->TakeServices(), InvalidOperationError);
    lease->Dispose();
    // Works once the lease is gone. The options are then empty: CurrentServices is null, and both
    // taking and sharing throw.
    auto set = options->TakeServices();
    EXPECT_EQ(options->CurrentServices(), nullptr);
    EXPECT_THROW(options->TakeServices(), InvalidOperationError);
    EXPECT_THROW(options->ShareServices(), InvalidOperationError);
    options->Dispose();
    // The caller owns the set now, so disposing the options leaves it alone.
    EXPECT_FALSE(SetDisposed());
    EXPECT_TRUE(Finds(*set));
}

TEST_F(ContentContextOptionsTest, ALiveLeaseKeepsTheServicesUntilTheLastShareIsGone) {
    auto options = Holder()->TakeData();
    auto first = options->ShareServices();
    auto second = options->ShareServices();
    // The options let go of the set at once and refuse new shares, but the two existing leases
    // keep the services alive.
    options->Dispose();
    EXPECT_EQ(options->CurrentServices(), nullptr);
    EXPECT_THROW(options->ShareServices(), InvalidOperationError);
    EXPECT_TRUE(Finds(*first));
    first->Dispose();
    EXPECT_FALSE(SetDisposed());
    // A disposed lease finds nothing and lists nothing, even though the set still lives on through
    // `second`.
    EXPECT_FALSE(Finds(*first));
    EXPECT_TRUE(first->Items()->empty());
    EXPECT_TRUE(Finds(*second));
    EXPECT_EQ(second->Items()->size(), 1u);
    second->Dispose();
    EXPECT_TRUE(SetDisposed());
    second->Dispose();
    options->ReleaseShare(); // no share left: nothing happens
    EXPECT_EQ(disposed_->size(), 1u);
}

TEST_F(ContentContextOptionsTest, ALeaseDisposedDuringALookupReleasesItsShareWhenTheLookupEnds) {
    auto options = Holder()->TakeData();
    auto lease = options->ShareServices();
    options->Dispose();
    {
        // A Use pins the services for the length of a lookup. Disposing the lease inside the block
        // only marks the end: its share, the last one here, is released when `use` is destroyed,
        // so the pointer stays valid until the closing brace.
        ContentServiceLease::Use use(*lease);
        ASSERT_NE(use.Services(), nullptr);
        lease->Dispose();
        EXPECT_FALSE(SetDisposed());
        EXPECT_TRUE(Finds(*use.Services()));
    }
    EXPECT_TRUE(SetDisposed());
}

TEST_F(ContentContextOptionsTest, DroppedOptionsAndLeasesStillDisposeTheSetOnce) {
    {
        // Neither object is disposed explicitly. Leaving the block destroys the lease and then the
        // options pointer, and together they must dispose the set exactly once and free it.
        auto options = Holder()->TakeData();
        auto lease = options->ShareServices();
    }
    EXPECT_EQ(disposed_->size(), 1u);
    EXPECT_TRUE(set_.expired());
}

} // namespace ContentContextOptionsTests
} // namespace Veltor

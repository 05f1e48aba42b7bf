/*
 * Tests how services are collected in a builder, handed to a set and disposed. Batches are added
 * to the builder, Build returns a holder, and the set of services is taken out of that holder's
 * data. Ownership decides who disposes: the builder as long as nothing was built, the set from
 * then on. A list shared with the recording services notes the names of those disposed, which
 * makes both the order and the number of disposals visible.
 */
#include "Veltor.Game/Content/Services/ContentServiceSetBuilder.h"

#include "Veltor.Game/Content/HostOptions/ContentContextOptions.h"
#include "Veltor.Game/Content/HostOptions/ContentOptionsHolder.h"
#include "Veltor.Game/Content/Services/ContentServiceSet.h"
#include "Veltor.Game/Content/HostOptions/ContentSettingsSnapshot.h"
#include "Veltor.Game/Support/Errors.h"

#include "TestSupport/Content/TestServices.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltor {
namespace ContentServiceSetBuilderTests {

using Testing::Greeter;
using Testing::PlainService;
using Testing::RecordingService;

// The tests never look at the contents; they only tell a snapshot from null.
std::shared_ptr<const ContentSettingsSnapshot> Settings() {
    return std::make_shared<const ContentSettingsSnapshot>(
        "tesk", std::make_shared<const GraphicsSettings>(),
        std::make_shared<const ContentSettingsSnapshot::OverrideTable>(), 16);
}

class ContentServiceSetBuilderTest : public ::testing::Test {
protected:
    std::shared_ptr<RecordingService> Recording(const std::string& name, bool fail = false) {
        // Each service gets the same list, so names appear in the order of disposal. With fail
        // set, disposing the service records its name and also raises an error.
        return std::make_shared<RecordingService>(name, disposed_, fail);
    }
    std::shared_ptr<ContentServiceSet> BuildSet() {
        // The data is taken from the holder and the services from the data, so the returned set
        // outlives both.
        auto holder =
            builder_.Build(IdentityLoaderFilter(), Settings(), ContentContextMode::Standard, MapCacheKind::Previews);
        return holder->TakeData()->TakeServices();
    }

    std::shared_ptr<std::vector<std::string>> disposed_ = std::make_shared<std::vector<std::string>>();
    std::shared_ptr<PlainService> plain_ = std::make_shared<PlainService>();
    ContentServiceSetBuilder builder_;
};

TEST_F(ContentServiceSetBuilderTest, ABatchIsTakenWholeOrNotAtAll) {
    auto recording = Recording("r");
    // Three ways to be refused follow: one type with two instances, one instance under two types,
    // and an entry that is not valid. In the last batch the first entry is fine, yet it must not
    // be added alone.
    std::vector<TypedService> repeatedType = {TypedService::Create<PlainService>(plain_),
                                              TypedService::Create<PlainService>(std::make_shared<PlainService>())};
    std::vector<TypedService> repeatedInstance = {TypedService::Create<Greeter>(recording),
                                                  TypedService::Create<RecordingService>(recording)};
    std::vector<TypedService> withInvalid = {TypedService::Create<Greeter>(recording), TypedService()};
    EXPECT_FALSE(builder_.TryAddRange(repeatedType));
    EXPECT_FALSE(builder_.TryAddRange(repeatedInstance));
    EXPECT_FALSE(builder_.TryAddRange(withInvalid));

    // The same instances go in now, which shows that the refused batches left nothing behind.
    std::vector<TypedService> first = {TypedService::Create<PlainService>(plain_)};
    std::vector<TypedService> second = {TypedService::Create<Greeter>(recording)};
    EXPECT_TRUE(builder_.TryAddRange(first));
    EXPECT_FALSE(builder_.TryAddRange(first)); // type and instance already in the builder
    EXPECT_TRUE(builder_.TryAddRange(second));

    auto set = BuildSet();
    // The set keeps the order in which the services were added.
    EXPECT_EQ(*set->Items(), (std::vector<TypedService>{first[0], second[0]}));
    // Type and instance are both new to the builder, so only the finished build can be the reason
    // for the refusal.
    std::vector<TypedService> late = {TypedService::Create<RecordingService>(Recording("late"))};
    EXPECT_FALSE(builder_.TryAddRange(late));
}

TEST_F(ContentServiceSetBuilderTest, BuildChecksItsArgumentsAndRunsOnce) {
    EXPECT_THROW(builder_.Build(nullptr, Settings(), ContentContextMode::Standard, MapCacheKind::Previews),
                 ArgumentNullError);
    EXPECT_THROW(builder_.Build(IdentityLoaderFilter(), nullptr, ContentContextMode::Standard, MapCacheKind::Previews),
                 ArgumentNullError);
    // A cast can make an enum value that has no meaning, and the compiler lets it through, so
    // Build has to check the range at run time.
    EXPECT_THROW(
        builder_.Build(IdentityLoaderFilter(), Settings(), static_cast<ContentContextMode>(2), MapCacheKind::Previews),
        ArgumentOutOfRangeError);
    EXPECT_THROW(
        builder_.Build(IdentityLoaderFilter(), Settings(), ContentContextMode::Standard, static_cast<MapCacheKind>(-1)),
        ArgumentOutOfRangeError);
    // The four refused calls above did not use up the builder; the first successful Build does.
    auto holder =
        builder_.Build(IdentityLoaderFilter(), Settings(), ContentContextMode::Private, MapCacheKind::NoPreviews);
    EXPECT_TRUE(holder->IsReadyFor(ContentContextMode::Private, MapCacheKind::NoPreviews));
    EXPECT_THROW(
        builder_.Build(IdentityLoaderFilter(), Settings(), ContentContextMode::Standard, MapCacheKind::Previews),
        InvalidOperationError);
}

TEST_F(ContentServiceSetBuilderTest, DisposingAfterBuildLeavesTheInstancesToTheSet) {
    EXPECT_TRUE(builder_.TryAddRange(std::vector<TypedService>{TypedService::Create<Greeter>(Recording("kept"))}));
    auto set = BuildSet();
    // The builder has given its instances away, so its disposal records nothing and "kept" appears
    // only when the set is disposed.
    builder_.Dispose();
    EXPECT_TRUE(disposed_->empty());
    set->Dispose();
    EXPECT_EQ(*disposed_, (std::vector<std::string>{"kept"}));
}

TEST_F(ContentServiceSetBuilderTest, DisposingBeforeBuildDisposesEveryInstanceLastFirstAndRaisesTheFirstError) {
    // Added as a, plain, b and disposed in reverse, so b fails first and a must still be reached.
    // The plain service writes nothing to the list.
    std::vector<TypedService> services = {TypedService::Create<Greeter>(Recording("a")),
                                          TypedService::Create<PlainService>(plain_),
                                          TypedService::Create<RecordingService>(Recording("b", true))};
    EXPECT_TRUE(builder_.TryAddRange(services));
    try {
        builder_.Dispose();
        ADD_FAILURE() << "the failure of b was not raised";
    } catch (const InvalidOperationError& error) {
        EXPECT_STREQ(error.what(), "b failed to stop");
    }
    EXPECT_EQ(*disposed_, (std::vector<std::string>{"b", "a"}));
    // A second Dispose does nothing, so the failure is not raised again either.
    builder_.Dispose();
    EXPECT_EQ(disposed_->size(), 2u);
    EXPECT_THROW(
        builder_.Build(IdentityLoaderFilter(), Settings(), ContentContextMode::Standard, MapCacheKind::Previews),
        InvalidOperationError);
}

TEST_F(ContentServiceSetBuilderTest, ASetFindsTheFirstEntryOfATypeUntilItIsDisposed) {
    auto recording = Recording("r");
    ContentServiceSet set({TypedService::Create<Greeter>(recording), TypedService::Create<PlainService>(plain_)});
    std::shared_ptr<Greeter> greeter;
    ASSERT_TRUE(set.TryGet(greeter));
    EXPECT_EQ(greeter->Greet(), "hello from r");
    // The lookup goes by the registered type: the instance is entered as a Greeter, so asking for
    // RecordingService finds nothing. The variable starts out set to show that a failed lookup
    // clears it.
    std::shared_ptr<RecordingService> notRegistered = recording;
    EXPECT_FALSE(set.TryGet(notRegistered));
    EXPECT_EQ(notRegistered, nullptr);

    set.Dispose();
    std::shared_ptr<Object> found = plain_;
    EXPECT_FALSE(set.TryGet(PlainService::StaticType(), found));
    EXPECT_EQ(found, nullptr);
    EXPECT_TRUE(set.Items()->empty());
    EXPECT_EQ(*disposed_, (std::vector<std::string>{"r"}));
    set.Dispose();
    EXPECT_EQ(disposed_->size(), 1u);
}

TEST_F(ContentServiceSetBuilderTest, ASetNobodyDisposedIsDisposedWhenItGoesAway) {
    // The temporary pointer is the sole owner, so reset destroys the set at once and the
    // destructor has to do the disposal.
    std::make_shared<ContentServiceSet>(std::vector<TypedService>{TypedService::Create<Greeter>(Recording("r"))})
        .reset();
    EXPECT_EQ(*disposed_, (std::vector<std::string>{"r"}));
}

} // namespace ContentServiceSetBuilderTests
} // namespace Veltor

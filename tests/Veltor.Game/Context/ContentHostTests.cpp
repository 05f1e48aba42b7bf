/*
 * Checks how launch options, the inline dispatcher and a content host behave when content is
 * opened or prepared from a package on disk. The host tests share a fixture that builds a small
 * directory tree and a host over it. Content reaches the caller either as a handle around a live
 * context or as pending content from which prepared content is taken. The recurring subject is
 * ownership: the tests watch the service set behind an options holder to see who disposes it, and
 * when, on success, on failure and after a handover.
 */
#include "Veltor.Game/Context/ContentHost.h"

#include "Veltor.Game/Content/HostOptions/ContentContextOptions.h"
#include "Veltor.Game/Content/ContentFileSystem.h"
#include "Veltor.Game/Content/HostOptions/ContentLoaderFilter.h"
#include "Veltor.Game/Content/HostOptions/ContentOptionsHolder.h"
#include "Veltor.Game/Content/ContentRuntime.h"
#include "Veltor.Game/Content/Services/ContentServiceSet.h"
#include "Veltor.Game/Content/HostOptions/ContentSettingsSnapshot.h"
#include "Veltor.Game/Content/Dispatchers/InlineDispatcher.h"
#include "Veltor.Game/Content/Packages/InstalledPackages.h"
#include "Veltor.Game/Content/HostOptions/LaunchOptions.h"
#include "Veltor.Game/Content/HostOptions/PendingContent.h"
#include "Veltor.Game/Content/HostOptions/PreparedContent.h"
#include "Veltor.Game/Content/StorageKey.h"
#include "Veltor.Game/Context/ContentContext.h"
#include "Veltor.Game/Context/ContentContextHandle.h"
#include "Veltor.Game/RegisterTypes.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Files/PlatformPaths.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"

#include "TestSupport/Files/FileText.h"
#include "TestSupport/Files/TempDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace Veltor {
namespace ContentHostTests {

namespace fs = std::filesystem;

const std::vector<std::string> NoPaths;

TEST(LaunchOptions, RejectsBlankRootsAndPaths) {
    struct Case {
        std::string first, second;
        std::vector<std::string> search, packages;
        std::string parameter;
    };
    // Rows one and two blank a root, rows three and four put a blank entry in a path list. Blank
    // covers the empty string, spaces and tabs, and in row three a good entry beside the blank one
    // does not help.
    const Case cases[] = {
        {"   ", "/data", {}, {}, "firstRoot"},
        {"/engine", "", {}, {}, "secondRoot"},
        {"/engine", "/data", {"/a", ""}, {}, "searchPaths"},
        {"/engine", "/data", {}, {" \t"}, "packagePaths"},
    };
    for (const Case& c : cases) {
        // Reaching ADD_FAILURE means the constructor accepted the row. An error of an unrelated
        // type is not caught here and fails the whole test.
        try {
            LaunchOptions(c.first, c.second, c.search, c.packages, {});
            ADD_FAILURE() << c.parameter;
        } catch (const ArgumentError& error) {
            EXPECT_EQ(error.ParamName(), c.parameter);
        }
    }
    LaunchOptions::OptionTable table;
    table.Set("Game.Mod", "alpha");
    LaunchOptions options("/engine", "/data", {"/a"}, {"/b"}, table);
    // ToArguments hands out an independent copy: after the change to "changed", a second call
    // still yields "alpha".
    LaunchArguments arguments = options.ToArguments();
    EXPECT_EQ(arguments.GetValue("Game.Mod", ""), "alpha");
    arguments.Set("Game.Mod", "changed");
    EXPECT_EQ(options.ToArguments().GetValue("Game.Mod", ""), "alpha");
    EXPECT_EQ(options.SearchPaths(), std::vector<std::string>{"/a"});
}

TEST(InlineDispatcher, EveryThreadOwnsItAndNothingIsPosted) {
    const std::shared_ptr<InlineDispatcher>& dispatcher = InlineDispatcher::Instance();
    EXPECT_EQ(dispatcher, InlineDispatcher::Instance());
    bool elsewhere = false;
    // The join comes before the flag is read, so a plain bool is enough to carry the answer
    // between threads.
    std::thread([&] { elsewhere = dispatcher->IsOwnerThread(); }).join();
    EXPECT_TRUE(elsewhere);
    // Posting is refused with an error instead of being queued, which is why there is nothing to
    // run on the next line.
    EXPECT_THROW(dispatcher->Post([] {}), InvalidOperationError);
    EXPECT_FALSE(dispatcher->TryRunPending());
}

// Fixture with an engine root, a data root and one package, "alpha", in temporary directories. The
// tests go through the host it creates, and the service set of the newest holder stays reachable
// for disposal checks.
class ContentHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Creating the host changes process-wide paths: the default support directory becomes the
        // data root. Resetting here and in TearDown keeps one test's paths out of the next.
        PlatformPaths::ResetForTesting();
        registry.AddModule(TypeRegistry::EngineModuleName, &RegisterTypes);
        fs::create_directories(temp / "engine");
        Testing::WriteFileText(temp / "data" / "settings.yaml", "Graphics:\n    MapPreviewCount: 9\n");
        Testing::WriteFileText(temp / "packages" / "alpha" / "manifest.yaml",
                               "Packages: Default\nContextObject: None\n");
        Testing::WriteFileText(temp / "packages" / "alpha" / "rules.yaml", "Tank:\n");
        // The packages directory is passed as a search path and the list of package paths stays
        // empty, so "alpha" has to be found by searching.
        auto options = std::make_shared<const LaunchOptions>((temp / "engine").string(), (temp / "data").string(),
                                                             std::vector<std::string>{(temp / "packages").string()},
                                                             NoPaths, LaunchOptions::OptionTable());
        host = ContentHost::Create(options, runtime);
    }
    // The host goes before the paths are reset, and the temporary tree outlives both because it is
    // a member of the fixture.
    void TearDown() override {
        host.reset();
        PlatformPaths::ResetForTesting();
    }

    // Each call replaces the services member, so a later check on it concerns the most recently
    // made holder. The host must exist already, since its settings go into the holder.
    std::shared_ptr<ContentOptionsHolder> Holder(ContentContextMode mode, MapCacheKind cacheMode) {
        services = std::make_shared<ContentServiceSet>();
        return ContentOptionsHolder::Create(services, IdentityLoaderFilter(), host->Settings(), mode, cacheMode);
    }

    // A key that PrepareContent accepts, unlike the default key and an empty one.
    static StorageKey OwnKey() { return StorageKey("alpha", std::string(64, 'a')); }

    Testing::TempDirectory temp;
    TypeRegistry registry;
    // Declared after the registry it is built from, because members are constructed in declaration
    // order and destroyed in reverse.
    ContentRuntime runtime{registry};
    std::unique_ptr<ContentHost> host;
    std::shared_ptr<ContentServiceSet> services;
};

TEST_F(ContentHostTest, ReadsTheSettingsAndFindsThePackages) {
    EXPECT_EQ(host->Settings()->PreviewCount(), 9);
    EXPECT_TRUE(host->Installed().Contains("alpha"));
    // The support directory is the data root with a slash appended.
    EXPECT_EQ(PlatformPaths::DefaultSupportDirectory(), (temp / "data").string() + "/");
    EXPECT_THROW(ContentHost::Create(nullptr, runtime), ArgumentNullError);
}

TEST_F(ContentHostTest, OpensContentInAHandleThatReleasesItOnce) {
    // OpenContent refuses a holder made for Standard with Previews. The one it accepts below is
    // Private with NoPreviews.
    EXPECT_THROW(
        host->OpenContent("alpha", "manifest.yaml", Holder(ContentContextMode::Standard, MapCacheKind::Previews).get()),
        InvalidOperationError);
    EXPECT_THROW(host->OpenContent("alpha", "manifest.yaml", nullptr), ArgumentNullError);
    EXPECT_THROW(host->OpenContent("", "manifest.yaml", nullptr), ArgumentError);

    auto holder = Holder(ContentContextMode::Private, MapCacheKind::NoPreviews);
    std::unique_ptr<ContentContextHandle> handle = host->OpenContent("alpha", "manifest.yaml", holder.get());
    // This extra reference keeps the context alive after the handle lets go, so its disposed state
    // can still be asked for.
    std::shared_ptr<ContentContext> context = handle->Context();
    ASSERT_NE(context, nullptr);
    EXPECT_EQ(context->OwnerDispatcher(), InlineDispatcher::Instance());
    EXPECT_TRUE(context->OwnsPackage());
    EXPECT_TRUE(context->Storage().IsDefault());
    // The default mount loader mounted the package under its id.
    EXPECT_TRUE(context->FileSystem()->Exists("alpha|rules.yaml"));
    // Opening uses the holder up: it is no longer ready even for the mode and cache kind it was
    // made with.
    EXPECT_FALSE(holder->IsReadyFor(ContentContextMode::Private, MapCacheKind::NoPreviews));

    // Transfer empties the old handle. From then on a second transfer throws, while releasing the
    // empty handle does nothing.
    std::unique_ptr<ContentContextHandle> moved = ContentContextHandle::Transfer(*handle);
    EXPECT_EQ(handle->Context(), nullptr);
    EXPECT_THROW(ContentContextHandle::Transfer(*handle), InvalidOperationError);
    EXPECT_NO_THROW(ContentContextHandle::Release(*handle));
    // Releasing the handle that now owns the context disposes the context and its services, and
    // leaves the handle empty.
    ContentContextHandle::Release(*moved);
    EXPECT_TRUE(context->IsDisposed());
    EXPECT_TRUE(services->IsDisposed()); // the context took them
    EXPECT_EQ(moved->Context(), nullptr);
}

TEST_F(ContentHostTest, OptionsOfContentThatFailsToOpenAreDisposed) {
    auto holder = Holder(ContentContextMode::Private, MapCacheKind::NoPreviews);
    // No package "beta" exists, so no context takes the services over. The failed call must
    // dispose them itself.
    EXPECT_THROW(host->OpenContent("beta", "manifest.yaml", holder.get()), InvalidOperationError);
    EXPECT_TRUE(services->IsDisposed());
    host->Dispose();
    // A second Dispose is harmless. Opening afterwards reports the disposed host, although the
    // holder has also been through a failed open.
    host->Dispose();
    EXPECT_THROW(host->OpenContent("alpha", "manifest.yaml", holder.get()), ObjectDisposedError);
}

TEST_F(ContentHostTest, PreparedContentIsHandedOverOnce) {
    auto standard = Holder(ContentContextMode::Standard, MapCacheKind::Previews);
    // Prepared content needs a storage key of its own, so both the default key and an empty one
    // are refused as bad arguments.
    EXPECT_THROW(host->PrepareContent(StorageKey::Default(), "alpha", "manifest.yaml", standard.get()), ArgumentError);
    EXPECT_THROW(host->PrepareContent(StorageKey(), "alpha", "manifest.yaml", standard.get()), ArgumentError);
    auto privateHolder = Holder(ContentContextMode::Private, MapCacheKind::NoPreviews);
    // The requirement is the reverse of OpenContent: here the Private holder is the one refused.
    EXPECT_THROW(host->PrepareContent(OwnKey(), "alpha", "manifest.yaml", privateHolder.get()), InvalidOperationError);

    // A fresh holder replaces the one used in the refused calls, and points the services member at
    // the set checked below.
    standard = Holder(ContentContextMode::Standard, MapCacheKind::Previews);
    std::unique_ptr<PendingContent> pending = host->PrepareContent(OwnKey(), "alpha", "manifest.yaml", standard.get());
    std::unique_ptr<PreparedContent> prepared = pending->Take();
    EXPECT_THROW(pending->Take(), InvalidOperationError);
    // Once taken, the options belong to the prepared content, so disposing the emptied pending
    // content must leave them intact.
    pending->Dispose();
    EXPECT_EQ(prepared->Identity(), PackageIdentity("alpha", "manifest.yaml"));
    EXPECT_EQ(prepared->Storage(), OwnKey());
    EXPECT_EQ(prepared->Launch(), host->Launch());
    ASSERT_NE(prepared->Options(), nullptr);
    EXPECT_FALSE(services->IsDisposed());
    // The first release disposes the services and clears the options. The second finds nothing
    // left and does not throw.
    PreparedContent::ReleaseOptions(*prepared);
    EXPECT_EQ(prepared->Options(), nullptr);
    EXPECT_TRUE(services->IsDisposed());
    EXPECT_NO_THROW(PreparedContent::ReleaseOptions(*prepared));

    // Disposed before it was taken, the pending content disposes its options.
    auto another = Holder(ContentContextMode::Standard, MapCacheKind::Previews);
    std::unique_ptr<PendingContent> dropped = host->PrepareContent(OwnKey(), "alpha", "manifest.yaml", another.get());
    dropped->Dispose();
    EXPECT_TRUE(services->IsDisposed());
    // Taking after disposal fails with the same error as taking twice.
    EXPECT_THROW(dropped->Take(), InvalidOperationError);
}

} // namespace ContentHostTests
} // namespace Veltor

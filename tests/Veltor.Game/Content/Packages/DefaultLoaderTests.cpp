/*
 * Builds two package folders on disk and checks which of them a ContentContext mounts for the one
 * it is made for. The manifest of alpha varies by test, and its PackageRoots entries decide what
 * is mounted besides alpha itself. Install has to run before a context is made, because it creates
 * the catalogue the context reads.
 */
#include "Veltor.Game/Content/Packages/DefaultLoader.h"

#include "Veltor.Game/Content/ContentFileSystem.h"
#include "Veltor.Game/Content/ContentRuntime.h"
#include "Veltor.Game/Content/Packages/InstalledPackages.h"
#include "Veltor.Game/Context/ContentContext.h"
#include "Veltor.Game/RegisterTypes.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"

#include "TestSupport/Files/FileText.h"
#include "TestSupport/Files/TempDirectory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Veltor {
namespace DefaultLoaderTests {

class DefaultLoaderTest : public ::testing::Test {
protected:
    void SetUp() override { registry.AddModule(TypeRegistry::EngineModuleName, &RegisterTypes); }

    void Install(std::string_view alphaManifest) {
        Testing::WriteFileText(temp / "packages" / "alpha" / "manifest.yaml", alphaManifest);
        Testing::WriteFileText(temp / "packages" / "alpha" / "own.txt", "a");
        Testing::WriteFileText(temp / "packages" / "common" / "manifest.yaml", "Packages: Default\nContextObject: X\n");
        Testing::WriteFileText(temp / "packages" / "common" / "shared.txt", "c");
        const std::vector<std::string> search = {(temp / "packages").string()};
        installed = std::make_unique<InstalledPackages>(search, std::vector<std::string>{});
    }

    Testing::TempDirectory temp;
    TypeRegistry registry;
    // Must stay below registry, which its initialiser uses. SetUp adds the engine's module only
    // after both have been constructed.
    ContentRuntime runtime{registry};
    std::unique_ptr<InstalledPackages> installed;
};

TEST_F(DefaultLoaderTest, MountsTheOwnPackageAndTheInstalledPackagesItsAliasesName) {
    Install("Packages: Default\n"
            "    PackageRoots:\n"
            "        $common: shared\n"
            "        ./art: art\n"
            "ContextObject: X\n");
    ContentContext context(runtime, installed->Get("alpha"), *installed, false);
    const ContentFileSystem& files = *context.FileSystem();
    EXPECT_TRUE(files.Exists("alpha|own.txt"));
    EXPECT_TRUE(files.Exists("shared|shared.txt"));
    // The same file is also found without naming its mount.
    EXPECT_TRUE(files.Exists("shared.txt"));
    // own.txt lies in alpha's root, not in an art folder, so it must not appear under the art
    // alias.
    EXPECT_FALSE(files.Exists("art|own.txt"));
    // These are alpha and common; the ./art entry adds no package of its own.
    EXPECT_EQ(files.MountedPackages().size(), 2u);
}

TEST_F(DefaultLoaderTest, AnAliasOfAPackageThatIsNotInstalledFails) {
    Install("Packages: Default\n    PackageRoots:\n        $missing: gone\nContextObject: X\n");
    // The catalogue is built without complaint; the unknown alias only shows when the context is
    // made.
    EXPECT_THROW(ContentContext(runtime, installed->Get("alpha"), *installed, false), InvalidOperationError);
}

} // namespace DefaultLoaderTests
} // namespace Veltor

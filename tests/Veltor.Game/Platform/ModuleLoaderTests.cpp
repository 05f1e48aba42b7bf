/*
 * Checks how a platform module is located, how its manifest of native libraries is read and how
 * its backend factories are listed. The fixture makes a temporary folder the binary directory, and
 * tests copy a prebuilt module there under the name the loader expects. A manifest sits beside the
 * module with the same stem and the ending ".deps.json".
 */
#include "Veltor.Game/Platform/ModuleLoader.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Files/PlatformPaths.h"

#include "TestSupport/Files/TempDirectory.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <filesystem>
#include <fstream>

namespace Veltor {
namespace ModuleLoaderTests {

namespace fs = std::filesystem;

class ModuleLoaderTest : public ::testing::Test {
protected:
    // The binary directory has to be redirected before any module path is asked for, since those
    // paths are built from it. TearDown undoes this while temp_ still exists.
    void SetUp() override {
        PlatformPaths::TestEnvironment environment;
        environment.BinaryDirectory = temp_.Path().string();
        PlatformPaths::ResetForTesting(environment);
    }
    void TearDown() override { PlatformPaths::ResetForTesting(); }
    std::string InstallModule(std::string_view platform) {
        const std::string path = ModuleLoader::ModulePathForPlatform(platform);
        // copy_file fails if the target exists, so a test can install each platform name once.
        fs::copy_file(VELTOR_TEST_BACKEND_MODULE, path);
        return path;
    }
    Testing::TempDirectory temp_;
};

TEST_F(ModuleLoaderTest, PlatformNamesAreChecked) {
    EXPECT_EQ(ModuleLoader::ModulePathForPlatform("test-kind_2"), (temp_ / "veltor-platform-test-kind_2.so").string());
    for (std::string_view bad : {"", "../evil", "a/b", "a.b", "x y", "/abs"})
        EXPECT_THROW(ModuleLoader::ModulePathForPlatform(bad), ArgumentError) << bad;
}

TEST_F(ModuleLoaderTest, LoadsTheManifestsNativesFirstAndListsTheFactories) {
    const std::string module = InstallModule("testkind");
    fs::create_directories(temp_ / "native");
    const fs::path native = temp_ / "native" / "veltor-test-native.so";
    fs::copy_file(VELTOR_TEST_NATIVE_LIBRARY, native);
    // The temporary stream closes at the end of this statement, so the manifest is complete on
    // disk before the loader is created. The current runtime falls back to "any", which selects
    // the real library and passes over "other-os" with its missing file.
    std::ofstream(temp_ / "veltor-platform-testkind.deps.json")
        << R"({"runtimes": {")" << ModuleLoader::CurrentRuntimeId() << R"(": ["any"]},
              "libraries": [{"name": "testnative",
                             "native": {"other-os": ["missing.so"], "any": ["native/veltor-test-native.so"]}}]})";

    ModuleLoader loader(module);
    ASSERT_EQ(loader.Context().NativeLibraries().size(), 1u);
    EXPECT_EQ(loader.Context().NativeLibraries()[0].RelativePath, "native/veltor-test-native.so");
    const std::vector<VeltorBackendFactory> factories = loader.Load();
    ASSERT_EQ(factories.size(), 2u);
    EXPECT_STREQ(factories[1].Name, "Second");
    EXPECT_STREQ(static_cast<const char*>(factories[0].Create()), "first backend");
    // RTLD_NOLOAD gives a handle only if the library is already loaded, which proves that Load
    // brought it in. The handle adds a reference, so it is closed again.
    void* opened = ::dlopen(native.c_str(), RTLD_NOW | RTLD_NOLOAD);
    EXPECT_NE(opened, nullptr);
    if (opened != nullptr) ::dlclose(opened);
}

// An unreadable manifest costs the native library list but not the module, whose two factories
// still load.
TEST_F(ModuleLoaderTest, ABadManifestStillLoadsTheModule) {
    const std::string module = InstallModule("plain");
    std::ofstream(temp_ / "veltor-platform-plain.deps.json") << "{ not json";
    ModuleLoader loader(module);
    EXPECT_TRUE(loader.Context().NativeLibraries().empty());
    EXPECT_EQ(loader.Load().size(), 2u);
}

TEST_F(ModuleLoaderTest, PathsAreChecked) {
    ModuleLoadContextBuilder builder;
    EXPECT_THROW(builder.SetBasePath(""), ArgumentError);
    EXPECT_THROW(builder.SetBasePath("relative/dir"), ArgumentError);
    // The last path starts inside the base folder but ends above it: "a" goes down one level and
    // the two ".." go up two.
    for (const char* bad : {"", "/etc/libx.so", "../libx.so", "a/../../libx.so"})
        EXPECT_THROW(builder.AddNativeLibrary({"x", bad}), ArgumentError) << bad;
    EXPECT_THROW(ModuleLoader((temp_ / "missing.so").string()).Load(), IoError);
}

} // namespace ModuleLoaderTests
} // namespace Veltor

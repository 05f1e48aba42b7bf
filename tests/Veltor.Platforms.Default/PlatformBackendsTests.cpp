/*
 * Checks which names PlatformBackends::Create accepts and which platform a complete application
 * start ends up with. The fixture resets the process-wide application, settings and path state,
 * writes a small package into a temporary support directory and installs the hooks. Start then
 * initialises the application from a command line, and the tests read the outcome from the current
 * renderer's window and the current settings.
 */
#include "Veltor.Platforms.Default/PlatformBackends.h"

#include "Veltor.Game/Application/ApplicationCore.h"
#include "Veltor.Game/Application/HeadlessPlatform.h"
#include "Veltor.Game/Content/ContentRuntime.h"
#include "Veltor.Game/Graphics/Rendering/QuadBatchRenderer.h"
#include "Veltor.Game/Platform/PlatformApi.h"
#include "Veltor.Game/RegisterTypes.h"
#include "Veltor.Game/Settings/SettingsStartup.h"
#include "Veltor.Game/Settings/UserSettings.h"
#include "Veltor.Game/Support/Files/PlatformPaths.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"
#include "Veltor.Platforms.Default/PlatformService.h"
#include "Veltor.Platforms.Default/Window/DeviceWindow.h"

#include "TestSupport/Files/FileText.h"
#include "TestSupport/Files/TempSupportDirectory.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace Veltor::Platforms {
namespace PlatformBackendsTests {

TEST(PlatformBackendsTest, OnlyTheDefaultNameIsThisLayers) {
    std::unique_ptr<PlatformApi> platform = PlatformBackends::Create("Default");
    EXPECT_NE(dynamic_cast<PlatformService*>(platform.get()), nullptr);
    // A name this layer does not serve gives null, not an exception, and the comparison is
    // case-sensitive.
    EXPECT_EQ(PlatformBackends::Create("Headless"), nullptr);
    EXPECT_EQ(PlatformBackends::Create("default"), nullptr);
}

class PlatformBackendStartupTest : public ::testing::Test {
protected:
    void SetUp() override {
        // This state is global to the process, so it is reset before each test as well as after
        // it; otherwise an earlier test could leak into this one.
        ApplicationCore::ResetForTesting();
        ResetSettingsForTesting();
        PlatformPaths::ResetForTesting();
        PlatformPaths::SetEngineDirectoryOverride(VELTOR_SOURCE_DIR);
        PlatformPaths::SetSupportDirectoryOverride(support.Path().string());
        registry.AddModule(TypeRegistry::EngineModuleName, &Veltor::RegisterTypes);
        // The directory name "alpha" is what Mod=alpha in Start selects, below the ContentRoot
        // given there.
        Veltor::Testing::WriteFileText(
            support.Path() / "packages" / "alpha" / "manifest.yaml",
            "Packages: Default\nContextObject: SampleLoadScreen\nMetadata:\n    Title: Alpha\n");
        ApplicationCore::Hooks hooks;
        hooks.Runtime = std::make_shared<ContentRuntime>(registry);
        hooks.BackendFactory = &PlatformBackends::Create;
        ApplicationCore::Configure(std::move(hooks));
    }
    void TearDown() override {
        ApplicationCore::ResetForTesting();
        ResetSettingsForTesting();
        PlatformPaths::ResetForTesting();
    }
    void Start() {
        // A named local, because argv holds a pointer to its characters until the command line has
        // been parsed.
        std::string root = "ContentRoot=" + (support.Path() / "packages").string();
        const char* argv[] = {"veltor", "Mod=alpha", root.c_str()};
        ApplicationCore::InitializeApplication(LaunchArguments::FromCommandLine(3, argv));
    }

    Veltor::Testing::TempSupportDirectory support;
    TypeRegistry registry;
};

TEST_F(PlatformBackendStartupTest, TheStartUpOpensTheSdlWindowOnTheConfiguredDefault) {
    Start();
    ASSERT_NE(QuadBatchRenderer::Current(), nullptr);
    EXPECT_NE(dynamic_cast<DeviceWindow*>(&QuadBatchRenderer::Current()->Window()), nullptr);
    EXPECT_EQ(CurrentSettings().Game.Platform, "Default");
}

TEST_F(PlatformBackendStartupTest, WithoutAVideoDriverTheHeadlessPlatformTakesOver) {
    const char* previous = std::getenv("SDL_VIDEODRIVER");
    // Copied at once, since the setenv below may invalidate the pointer getenv returned.
    std::string saved = previous != nullptr ? previous : "";
    // A driver SDL does not have: its window cannot open.
    setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
    try {
        Start();
    } catch (...) {
        // When Start throws, the unusable driver name is taken out of the environment before the
        // exception goes on, or later tests in this process would inherit it.
        setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
        throw;
    }
    setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
    ASSERT_NE(QuadBatchRenderer::Current(), nullptr);
    EXPECT_EQ(dynamic_cast<DeviceWindow*>(&QuadBatchRenderer::Current()->Window()), nullptr);
    // The setting names the platform that is really running, not the one the start first tried.
    EXPECT_EQ(CurrentSettings().Game.Platform, HeadlessPlatform::Name);
}

} // namespace PlatformBackendsTests
} // namespace Veltor::Platforms

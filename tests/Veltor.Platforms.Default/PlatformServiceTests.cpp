/*
 * Creates the platform service by its type name through a registry, opens a 32 by 24 window with
 * it, and draws and presents one empty frame.
 */
#include "Veltor.Platforms.Default/PlatformService.h"

#include "Veltor.Game/Platform/GraphicsApi.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"
#include "Veltor.Platforms.Default/RegisterTypes.h"

#include <gtest/gtest.h>

namespace Veltor::Platforms {
namespace PlatformServiceTests {

TEST(PlatformServiceTest, TheStartUpCreatesItByNameAndItOpensAWindow) {
    TypeRegistry registry;
    // The module must be added first, since CreateAs finds the type only by its name.
    registry.AddModule("Veltor.Platforms.Default", &RegisterTypes);
    std::unique_ptr<PlatformApi> platform = registry.CreateAs<PlatformApi>("PlatformService");
    ASSERT_NE(platform, nullptr);
    std::unique_ptr<WindowApi> window = platform->CreateWindow({32, 24}, ScreenMode::Windowed, 1.0f, 8192, 12288, 0, 0);
    GraphicsApi& gl = window->GraphicsContext();
    gl.Clear();
    gl.Present();
    EXPECT_EQ(window->DrawableSize(), Int2Pair(32, 24));
    window->Dispose();
}

} // namespace PlatformServiceTests
} // namespace Veltor::Platforms

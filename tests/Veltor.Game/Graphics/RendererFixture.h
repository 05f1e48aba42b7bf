#pragma once

// A renderer over the recording platform, in the renderer slot, with the
// engine directory at the source tree so the shader sources are found.

#include "Veltor.Game/Graphics/Rendering/QuadBatchRenderer.h"
#include "Veltor.Game/Settings/GraphicsSettings.h"
#include "Veltor.Game/Support/Files/PlatformPaths.h"

#include "TestSupport/Graphics/RecordingGraphics.h"

#include <gtest/gtest.h>

namespace Veltor::Testing {

inline void UseSourceTreeAsEngineDirectory() {
    PlatformPaths::ResetForTesting();
    PlatformPaths::SetEngineDirectoryOverride(VELTOR_SOURCE_DIR);
}

class RendererTest : public ::testing::Test {
protected:
    void SetUp() override { UseSourceTreeAsEngineDirectory(); }
    void TearDown() override {
        QuadBatchRenderer::Uninstall();
        PlatformPaths::ResetForTesting();
    }

    // Windowed, so the window size is the settings' window size.
    QuadBatchRenderer& MakeRenderer(int32_t batchSize = 8192) {
        GraphicsSettings settings;
        settings.Mode = 0;
        settings.BatchSize = batchSize;
        return QuadBatchRenderer::Install(std::make_unique<QuadBatchRenderer>(platform, settings));
    }
    RecordingWindow& Window() { return *platform.window; }
    RecordingGraphics& Graphics() { return platform.window->graphics; }

    RecordingPlatform platform;
};

} // namespace Veltor::Testing

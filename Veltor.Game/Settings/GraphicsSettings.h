#pragma once

// Window, frame rate and renderer caches.

#include "Veltor.Game/Settings/SettingsSection.h"

#include <cstdint>

namespace Veltor {

class GraphicsSettings final : public SettingsSectionOf<GraphicsSettings> {
public:
    static constexpr int32_t DefaultMaxFramerate = 60;
    static constexpr int32_t LowestFramerate = 1;
    static constexpr int32_t HighestFramerate = 1000;

    int32_t Mode = 2;
    bool VSync = true;
    int32_t FullscreenWidth = 0;
    int32_t FullscreenHeight = 0;
    int32_t WindowWidth = 1024;
    int32_t WindowHeight = 768;
    int32_t VideoDisplay = 0;
    int32_t TextureFilter = 2;
    float UIScale = 1.0f;
    // The frame-rate cap is on.
    // On by default: an uncapped loop draws as fast as it can, and keeps
    // cores busy even in an idle menu.
    bool CapFramerate = true;
    // Frames per second under the cap.
    int32_t MaxFramerate = DefaultMaxFramerate;
    // Rendering follows the logic steps (render interval = logic timestep).
    bool RenderFollowsLogic = false;
    // Copied by the graphics caches when they are created.
    bool CompactSheets = false;
    int32_t SheetSize = 8192;
    // Vertices per sprite batch (rounded down to a multiple of 4 by the renderer).
    int32_t BatchSize = 8192;
    // The GL profile asked of the window; 0 takes the first the system supports.
    int32_t GlProfile = 0;
    // How many map previews the map cache keeps.
    int32_t MapPreviewCount = 2048;
    // Keeps the GL layer from using its optional driver feature even where
    // the driver offers it (for drivers that mishandle it).
    bool DisableOptionalGlFeature = false;
    // Cursors are always drawn by the renderer, never by the platform.
    bool DisableHardwareCursors = false;
    // Cursors are drawn at twice their size.
    bool CursorDouble = false;
    // Tooltips keep twice their distances from the pointer (for
    // high-density screens).
    bool DoublesDistances = false;

    // Run once before the frame loop starts: a MaxFramerate below 1 (which
    // no cap can honour) becomes the default and the cap goes off.
    void RepairFramerateForStart() noexcept;
    // The frame rate the frame loop aims at under the cap: MaxFramerate
    // clamped to LowestFramerate..HighestFramerate.
    int32_t CappedFramerate() const noexcept;

    static const TypeInfo& StaticType();
};

} // namespace Veltor

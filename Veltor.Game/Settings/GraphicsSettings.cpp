/*
 * Brings a frame rate the cap cannot honour back to a usable state, and registers the section's
 * fields for access by name. The repair rewrites the stored values, while the capped rate is
 * worked out on each call and leaves the field as it is.
 */
#include "Veltor.Game/Settings/GraphicsSettings.h"

#include "Veltor.Game/Support/Types/DocumentationMarkers.h"

#include <algorithm>

namespace Veltor {

void GraphicsSettings::RepairFramerateForStart() noexcept {
    // Only the lower bound is repaired. A MaxFramerate of 5000 stays stored, and CappedFramerate
    // limits it when asked.
    if (MaxFramerate >= LowestFramerate) return;
    MaxFramerate = DefaultMaxFramerate;
    // A stored 0 thus ends as 60 with the cap off: frames run unlimited, and 60 is ready should
    // the cap be turned on again.
    CapFramerate = false;
}

int32_t GraphicsSettings::CappedFramerate() const noexcept {
    // The clamp also covers values set after the repair has run: 0 gives 1, 5000 gives 1000, 144
    // stays 144.
    return std::clamp(MaxFramerate, LowestFramerate, HighestFramerate);
}

const TypeInfo& GraphicsSettings::StaticType() {
    using S = GraphicsSettings;
    // Built on the first call and shared afterwards. The strings given to Field are the names that
    // launch words use, so renaming one changes the accepted key; a marker refers to its field by
    // the same string and has to be renamed with it.
    static const TypeInfo& info =
        TypeInfo::Describe<S>("GraphicsSettings")
            .Marker(
                FieldDocumentationText{"Mode", "The screen mode the window opens in, as the number of its ScreenMode."})
            .Marker(FieldDocumentationText{"VSync", "Waits for the display before showing each frame."})
            .Marker(FieldDocumentationText{"WindowWidth", "The width of the window, in pixels."})
            .Marker(FieldDocumentationText{"WindowHeight", "The height of the window, in pixels."})
            .Marker(FieldDocumentationText{"CapFramerate", "Whether MaxFramerate limits the frames drawn per second."})
            .Marker(FieldDocumentationText{"MaxFramerate", "The most frames drawn per second when CapFramerate is on."})
            .Marker(FieldDocumentationText{"UIScale", "The size of the interface, relative to its design size."})
            .Field("Mode", &S::Mode)
            .Field("VSync", &S::VSync)
            .Field("FullscreenWidth", &S::FullscreenWidth)
            .Field("FullscreenHeight", &S::FullscreenHeight)
            .Field("WindowWidth", &S::WindowWidth)
            .Field("WindowHeight", &S::WindowHeight)
            .Field("VideoDisplay", &S::VideoDisplay)
            .Field("TextureFilter", &S::TextureFilter)
            .Field("UIScale", &S::UIScale)
            .Field("CapFramerate", &S::CapFramerate)
            .Field("MaxFramerate", &S::MaxFramerate)
            .Field("RenderFollowsLogic", &S::RenderFollowsLogic)
            .Field("CompactSheets", &S::CompactSheets)
            .Field("SheetSize", &S::SheetSize)
            .Field("BatchSize", &S::BatchSize)
            .Field("GlProfile", &S::GlProfile)
            .Field("MapPreviewCount", &S::MapPreviewCount)
            .Field("DisableOptionalGlFeature", &S::DisableOptionalGlFeature)
            .Field("DisableHardwareCursors", &S::DisableHardwareCursors)
            .Field("CursorDouble", &S::CursorDouble)
            .Field("DoublesDistances", &S::DoublesDistances);
    return info;
}

} // namespace Veltor

/*
 * Loads one picture sheet suited to the window scale and redraws the screen from it at a limited
 * rate. Display drives everything: it checks the clock, drops the sheet if the scale changed,
 * loads one if none is held, and lets the subclass draw between the frame's begin and end. The
 * sheet is owned here and disposed on a scale change, on disposal or in the destructor.
 */
#include "Veltor.Mods.Common/UI/LoadScreens/SheetLoadScreen.h"

#include "Veltor.Game/Graphics/Rendering/QuadBatchRenderer.h"
#include "Veltor.Game/Graphics/Sprites/Sheet.h"
#include "Veltor.Game/Graphics/Sprites/SpriteFrame.h"
#include "Veltor.Game/Platform/TextureApi.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Threading/MillisecondClock.h"
#include "Veltor.Game/Support/Files/ReadOnlyFileSystem.h"
#include "Veltor.Game/Support/Streams/Stream.h"

#include <fmt/format.h>

namespace Veltor::Common {

SheetLoadScreen::SheetLoadScreen() : clock_(&MillisecondClock::Steady()) {}

SheetLoadScreen::~SheetLoadScreen() { ReleaseSheet(); }

void SheetLoadScreen::InitCore(const Settings& settings) { description_ = settings; }

void SheetLoadScreen::Display() {
    QuadBatchRenderer* renderer = QuadBatchRenderer::Current();
    if (renderer == nullptr) return;
    const int64_t now = clock_->NowMilliseconds();
    // After a redraw that ended at 1000 ms, a call at 1150 is skipped and one at 1200 draws.
    if (redrawStart_ && static_cast<double>(now - *redrawStart_) / 1000.0 < 0.2) return;
    // Set before loading, so if the first load throws, the next attempt also waits out the
    // interval.
    if (!redrawStart_) redrawStart_ = now;

    const float scale = renderer->WindowScale();
    if (scale != LastWindowScale) {
        LastWindowScale = scale;
        ReleaseSheet();
    }
    if (sheet_ == nullptr) LoadSheet(scale);

    renderer->BeginUI();
    DisplayInner(*renderer, sheet_, Density);
    renderer->EndFrame(IgnoredInput());
    // Restarted after the frame, so the interval excludes the time spent drawing.
    redrawStart_ = clock_->NowMilliseconds();
}

void SheetLoadScreen::LoadSheet(float scale) {
    const std::string* path = description_.Find(ImageKey);
    // The 1x key is required even when only a larger picture would be used; without it Density
    // also keeps its value.
    if (path == nullptr) return;
    Density = 1;
    // A missing larger picture falls through to the next size down: scale 2.5 with only Image and
    // Image2x takes the 2x one, as does exactly 2.
    if (const std::string* large = description_.Find(Image3xKey); scale > 2.0f && large != nullptr) {
        path = large;
        Density = 3;
    } else if (const std::string* medium = description_.Find(Image2xKey); scale > 1.0f && medium != nullptr) {
        path = medium;
        Density = 2;
    }
    const ReadOnlyFileSystem* files = Files();
    std::unique_ptr<Stream> stream;
    if (files == nullptr || !files->TryOpen(*path, stream) || stream == nullptr)
        throw ContentError(fmt::format("The load screen's picture '{}' is not in the content.", *path));
    // The stream closes when it goes, also when the image is refused.
    std::shared_ptr<Sheet> sheet;
    try {
        sheet = std::make_shared<Sheet>(Sheet::FullColourKind, *stream);
    } catch (const Error& error) {
        throw ContentError(fmt::format("The load screen's picture '{}' cannot be read: {}", *path, error.what()));
    }
    sheet->CommitData()->SetSamplingFilter(TextureFilter::Linear);
    // Stored only after every step succeeded, so a failed load leaves no sheet and a later Display
    // tries again.
    sheet_ = std::move(sheet);
}

void SheetLoadScreen::ReleaseSheet() {
    // The member is emptied before disposal, which makes a second release harmless, as when the
    // destructor follows Dispose.
    std::shared_ptr<Sheet> sheet = std::move(sheet_);
    if (sheet != nullptr) sheet->Dispose();
}

void SheetLoadScreen::DisposeCore(bool disposing) {
    if (disposing) ReleaseSheet();
}

SpriteFrame SheetLoadScreen::CreateSprite(const std::shared_ptr<Sheet>& sheet, int32_t density, const IntRect& rect) {
    // At density 2 the rectangle (258, 0, 253, 256) is cut at (516, 0) with size 506 by 512 and
    // drawn at scale 0.5.
    return SpriteFrame::CreateDefaultOffset(sheet, Int2Pair(rect.X * density, rect.Y * density),
                                            Int2Pair(rect.Width * density, rect.Height * density),
                                            SpriteFrame::FullColourChannel, 1.0f / static_cast<float>(density));
}

const TypeInfo& SheetLoadScreen::StaticType() {
    // Not marked creatable, since DisplayInner is pure virtual and only subclasses can be made.
    static const TypeInfo& info = TypeInfo::Describe<SheetLoadScreen>("SheetLoadScreen").Base<BlankLoadScreen>();
    return info;
}

} // namespace Veltor::Common

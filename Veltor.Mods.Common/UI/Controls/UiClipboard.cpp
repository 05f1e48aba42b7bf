/*
 * Routes each read and write to the installed clipboard or else to the current renderer's window,
 * choosing again on every call so that Install takes effect at once.
 */
#include "Veltor.Mods.Common/UI/Controls/UiClipboard.h"

#include "Veltor.Game/Graphics/Rendering/QuadBatchRenderer.h"
#include "Veltor.Game/Platform/WindowApi.h"

namespace Veltor::Common {

namespace {

// Returns a reference to the one slot, which lets Install assign through it; the pointer is not
// owned or deleted here.
UiClipboard*& InstalledUiClipboard() {
    static UiClipboard* installed = nullptr;
    return installed;
}

} // namespace

std::optional<std::string> UiClipboard::ReadText() {
    if (UiClipboard* clipboard = InstalledUiClipboard()) return clipboard->Read();
    QuadBatchRenderer* renderer = QuadBatchRenderer::Current();
    if (renderer == nullptr) return std::nullopt;
    return renderer->Window().ReadClipboard();
}

bool UiClipboard::WriteText(const std::string& text) {
    if (UiClipboard* clipboard = InstalledUiClipboard()) return clipboard->Write(text);
    QuadBatchRenderer* renderer = QuadBatchRenderer::Current();
    if (renderer == nullptr) return false;
    return renderer->Window().WriteClipboard(text);
}

void UiClipboard::Install(UiClipboard* clipboard) noexcept { InstalledUiClipboard() = clipboard; }

} // namespace Veltor::Common

/*
 * Draws one sprite in a named palette and works out its size from the window scale and the
 * graphics settings. Set and Clear change what is shown, and DrawPassA reads it at each draw,
 * resolving the palette name through the renderer at that moment. The multiplier from SizeFactor
 * is divided by the result of ScaleForLimit, so both have to judge the window scale against the
 * same limit.
 */
#include "Veltor.Mods.Common/UI/Previews/PaletteSpriteControl.h"

#include "Veltor.Game/Graphics/Rendering/QuadBatchRenderer.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Settings/GraphicsSettings.h"
#include "Veltor.Game/Settings/SettingsStartup.h"
#include "Veltor.Game/Settings/UserSettings.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/UI/Drawing/ControlDrawing.h"

#include <utility>

namespace Veltor::Common {

namespace {

std::unique_ptr<PaletteSpriteControl> MakePaletteSpriteControl(WorldRenderer& renderer) {
    return std::make_unique<PaletteSpriteControl>(renderer);
}

// The constructor keeps the address of what this returns, so a control made before the settings
// exist goes on reading the static defaults.
const GraphicsSettings& PaletteSpriteSettings() {
    static const GraphicsSettings defaults;
    return HasSettings() ? CurrentSettings().Graphics : defaults;
}

float PaletteSpriteWindowScale() {
    QuadBatchRenderer* renderer = QuadBatchRenderer::Current();
    if (renderer == nullptr)
        throw NullReferenceError("Palette sprites draw through the batch renderer, and there is none.");
    return renderer->WindowScale();
}

} // namespace

PaletteSpriteControl::PaletteSpriteControl(WorldRenderer& renderer, const GraphicsSettings* settings)
    : renderer_(&renderer), settings_(settings != nullptr ? settings : &PaletteSpriteSettings()) {
    ScaleForLimit = [](float limit) { return PaletteSpriteWindowScale() > limit ? 2.0f : 1.0f; };
}

void PaletteSpriteControl::Set(Int2Pair tag, std::shared_ptr<const SpriteFrame> sprite,
                               std::optional<std::string> paletteName) {
    tag_ = tag;
    Sprite = std::move(sprite);
    PaletteName = std::move(paletteName);
}

void PaletteSpriteControl::Clear() {
    Sprite.reset();
    PaletteName.reset();
}

int32_t PaletteSpriteControl::SizeFactor(float windowScale) const {
    // The doublings are independent: a window scale of 2 with doubled distances gives 2 * 2 = 4,
    // while exactly 1.5 is not above the limit and gives 1 or 2.
    return (windowScale > DensityLimit ? 2 : 1) * (settings_->DoublesDistances ? 2 : 1);
}

void PaletteSpriteControl::DrawPassA() {
    if (Sprite == nullptr || !PaletteName) return;
    const std::shared_ptr<PaletteReference> palette = renderer_->CachedPaletteRef(*PaletteName);
    const Int2Pair position = ChildOrigin();
    // With the default ScaleForLimit a window scale of 2 gives 2 / 2 = 1, or 4 / 2 = 2 with
    // doubled distances. An empty function divides by 1, so the full factor is drawn.
    const float divisor = ScaleForLimit ? ScaleForLimit(DensityLimit) : 1.0f;
    const float scale = static_cast<float>(SizeFactor(PaletteSpriteWindowScale())) / divisor;
    DrawSpriteCentred(*Sprite, palette.get(), static_cast<float>(position.X), static_cast<float>(position.Y), scale);
}

const TypeInfo& PaletteSpriteControl::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<PaletteSpriteControl>("PaletteSpriteControl")
                                      .Base<WidgetNode>()
                                      .Field("Switch", &PaletteSpriteControl::Switch)
                                      .Constructor({RendererArgument}, &MakePaletteSpriteControl);
    return info;
}

} // namespace Veltor::Common

#include "Veltor.Mods.Common/UI/Displays/SpriteSourceControl.h"

#include "Veltor.Game/Graphics/Sprites/SpriteFrame.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/UI/Drawing/ControlDrawing.h"

#include <fmt/format.h>

namespace Veltor::Common {

namespace {

const SpriteSourceControl::SpriteCallback& NoSprite() {
    static const SpriteSourceControl::SpriteCallback none = [] { return std::shared_ptr<const SpriteFrame>(); };
    return none;
}

} // namespace

SpriteSourceControl::SpriteSourceControl() : SpriteSource(NoSprite()) {}

SpriteSourceControl::SpriteSourceControl(const SpriteSourceControl& source)
    : WidgetNode(source), SpriteSource(source.SpriteSource) {}

void SpriteSourceControl::DrawPassA() {
    if (!SpriteSource) throw NullReferenceError(fmt::format("The sprite control {} has no sprite source.", Label()));
    const std::shared_ptr<const SpriteFrame> sprite = SpriteSource();
    if (sprite == nullptr) return;
    const Int2Pair origin = RenderOrigin();
    DrawSpriteAt(*sprite, static_cast<float>(origin.X), static_cast<float>(origin.Y));
}

const TypeInfo& SpriteSourceControl::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<SpriteSourceControl>("SpriteSourceControl").Base<WidgetNode>().Creatable();
    return info;
}

} // namespace Veltor::Common

/*
 * Holds what the direction marker shows right now: Show replaces the whole state, and Clear marks
 * it as not showing.
 */
#include "Veltor.Mods.Common/UI/Aiming/DirectionMarkerWidget.h"

#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor::Common {

void DirectionMarkerWidget::Show(const SpriteFrame* sprite, std::string palette, Int2Pair at) {
    sprite_ = sprite;
    palette_ = std::move(palette);
    at_ = at;
    showing_ = true;
}

void DirectionMarkerWidget::Clear() {
    sprite_ = nullptr;
    palette_.clear();
    // at_ keeps its old value here, so it means something only while showing_ is true.
    showing_ = false;
}

const TypeInfo& DirectionMarkerWidget::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<DirectionMarkerWidget>("DirectionMarkerWidget").Base<WidgetNode>().Creatable();
    return info;
}

} // namespace Veltor::Common

/*
 * Turns map editor changes into localised text: each method lays its values out as name and value
 * pairs beside a message key and hands them to LocalizeText, keeping no state between calls. The
 * key comes from the caller, except in Move, which is tied to MovedEntity.
 */
#include "Veltor.Mods.Common/Editor/History/EditorActionText.h"

#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/DataTree/MessageArgument.h"
#include "Veltor.Game/Map/CellRegion.h"
#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Mods.Common/Editor/Layers/EditorPlacedEntity.h"

namespace Veltor::Common {

using T = EditorActionText;

// Corners (3, 4) and (7, 9) give x 3, y 4, width 4 and height 5.
std::string EditorActionText::Area(std::string_view key, const CellRegion& area) {
    const PackedCell a = area.TopLeft();
    const PackedCell b = area.BottomRight();
    return LocalizeText(key, {T::XArgument, a.X(), T::YArgument, a.Y(), T::WidthArgument, b.X() - a.X(),
                              T::HeightArgument, b.Y() - a.Y()});
}

// The id argument carries the record's Name() here, while Id and Move fill it with text from their
// caller.
std::string EditorActionText::Record(std::string_view key, const EditorPlacedEntity& record) {
    return LocalizeText(key, {T::TypeArgument, record.TypeName(), T::IdArgument, record.Name()});
}

std::string EditorActionText::Plain(std::string_view key) { return LocalizeText(key); }

std::string EditorActionText::Id(std::string_view key, std::string_view id) {
    return LocalizeText(key, {T::IdArgument, id});
}

std::string EditorActionText::Count(std::string_view key, int32_t count) {
    return LocalizeText(key, {T::CountArgument, count});
}

std::string EditorActionText::Type(std::string_view key, std::string_view type) {
    return LocalizeText(key, {T::TypeArgument, type});
}

std::string EditorActionText::CountAndType(std::string_view key, int32_t count, std::string_view type) {
    return LocalizeText(key, {T::CountArgument, count, T::TypeArgument, type});
}

// A move from (2, 5) to (4, 5) passes from-x 2, from-y 5, to-x 4 and to-y 5.
std::string EditorActionText::Move(std::string_view id, PackedCell from, PackedCell to) {
    return LocalizeText(MovedEntity, {T::IdArgument, id, T::FromXArgument, from.X(), T::FromYArgument, from.Y(),
                                      T::ToXArgument, to.X(), T::ToYArgument, to.Y()});
}

} // namespace Veltor::Common

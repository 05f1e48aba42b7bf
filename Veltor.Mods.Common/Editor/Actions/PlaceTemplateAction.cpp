/*
 * Builds the placement and then its history text, so an unsuitable tile set or unknown id throws
 * before any text is made.
 */
#include "Veltor.Mods.Common/Editor/Actions/PlaceTemplateAction.h"

#include "Veltor.Mods.Common/Editor/History/EditorActionText.h"

#include <string>

namespace Veltor::Common {

PlaceTemplateAction::PlaceTemplateAction(uint16_t templateId, GridMap& map, PackedCell cell)
    : placement_(map, templateId), cell_(cell) {
    description_ = EditorActionText::Id(EditorActionText::PlacedTemplate, std::to_string(templateId));
}

} // namespace Veltor::Common

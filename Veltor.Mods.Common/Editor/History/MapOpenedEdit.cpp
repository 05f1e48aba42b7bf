/*
 * Fills the marker's description through LocalizeText, using DescriptionKey without any arguments.
 */
#include "Veltor.Mods.Common/Editor/History/MapOpenedEdit.h"

#include "Veltor.Game/DataTree/Localization.h"

namespace Veltor::Common {

MapOpenedEdit::MapOpenedEdit() : description_(LocalizeText(DescriptionKey)) {}

} // namespace Veltor::Common

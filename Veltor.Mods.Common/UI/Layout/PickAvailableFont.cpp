/*
 * Probes the label font table with a lookup and turns its KeyNotFoundError into the fallback name;
 * other errors reach the caller.
 */
#include "Veltor.Mods.Common/UI/Layout/PickAvailableFont.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/UI/Drawing/LabelFonts.h"

namespace Veltor::Common {

std::string_view PickAvailableFont(std::string_view preferred, std::string_view fallback) {
    try {
        LabelFonts::Get(preferred);
        return preferred;
    } catch (const KeyNotFoundError&) {
        return fallback;
    }
}

} // namespace Veltor::Common

/*
 * Asks the bank by name on each call, so no answer is cached here.
 */
#include "Veltor.Game/Graphics/Palettes/PaletteReference.h"

#include "Veltor.Game/Graphics/Palettes/PaletteBank.h"

namespace Veltor {

bool PaletteReference::HasParameters() const { return bank_->HasParameters(name_); }

} // namespace Veltor

/*
 * Asks the bank afresh on each call, so later parameter changes count.
 */
#include "Veltor.Game/Graphics/PaletteReference.h"

#include "Veltor.Game/Graphics/PaletteBank.h"

namespace Veltor {

bool PaletteReference::HasParameters() const { return bank_->HasParameters(name_); }

} // namespace Veltor

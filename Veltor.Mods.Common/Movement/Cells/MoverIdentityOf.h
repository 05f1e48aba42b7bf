#pragma once

// The identity the cell tests see for an entity: itself, its owner's bit
// and the owners it is allied with (itself included).

#include "Veltor.Mods.Common/Movement/Cells/CellOccupant.h"

namespace Veltor::Common {

MoverIdentity MoverIdentityOf(const SimEntity& entity);

} // namespace Veltor::Common

/*
 * Builds one generator on the first call; later calls share its state.
 */
#include "Veltor.Game/Primitives/ProcessRandom.h"

namespace Veltor {

MtRandom& ProcessRandom() {
    static MtRandom random;
    return random;
}

} // namespace Veltor

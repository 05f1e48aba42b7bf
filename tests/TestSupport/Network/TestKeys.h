#pragma once

#include "Veltor.Game/Support/Crypto/RsaKeyParameters.h"

namespace Veltor::Testing {

// One 2048-bit key pair per test process, generated on first use (keys take
// a moment to make, and no key is ever stored in the sources).
const RsaKeyParameters& SharedTestKey();

} // namespace Veltor::Testing

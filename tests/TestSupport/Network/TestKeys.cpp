/*
 * Keeps the key in a function-local static, so concurrent first callers share one generation.
 */
#include "TestSupport/Network/TestKeys.h"

#include "Veltor.Game/Support/Crypto/RsaSignatures.h"

namespace Veltor::Testing {

const RsaKeyParameters& SharedTestKey() {
    static const RsaKeyParameters key = GenerateRsaKey(2048);
    return key;
}

} // namespace Veltor::Testing

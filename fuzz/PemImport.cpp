// Arbitrary bytes as the PEM text of a public key: only the engine's own
// errors may come out, and no read may run past the decoded data.

#include "Veltor.Game/Support/Crypto/PublicKeyText.h"
#include "Veltor.Game/Support/Errors.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        Veltor::RsaKeyParameters key = Veltor::PublicKeyFromPem(std::string_view(reinterpret_cast<const char*>(data), size));
        // Whatever was read must write back without trouble.
        if (!key.Modulus.empty()) (void)Veltor::PublicKeyPem(key);
    } catch (const Veltor::Error&) {
    }
    return 0;
}

// Arbitrary bytes as the PEM text of a public key: only the documented errors
// may come out (FormatError for bad base64 or lengths, EndOfStreamError for
// data that ends early), and no read may run past the decoded data. A key
// that reads writes back to a text that reads to the same key and writes
// the same text again.

#include "Veltor.Game/Support/Crypto/PublicKeyText.h"
#include "Veltor.Game/Support/Errors.h"

#include "FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace Veltor;
using Fuzzing::Check;

using PemErrors = Fuzzing::ErrorKinds<FormatError, EndOfStreamError>;

// Leading zero bytes do not change a number.
std::string_view Significant(const std::vector<uint8_t>& number) {
    std::string_view bytes(reinterpret_cast<const char*>(number.data()), number.size());
    while (!bytes.empty() && bytes.front() == '\0') bytes.remove_prefix(1);
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    RsaKeyParameters key;
    if (!Fuzzing::Attempt<PemErrors>(
            [&] { key = PublicKeyFromPem(std::string_view(reinterpret_cast<const char*>(data), size)); }))
        return 0;
    if (key.Modulus.empty()) return 0;
    const std::string written = PublicKeyPem(key);
    const RsaKeyParameters again = PublicKeyFromPem(written);
    Check(Significant(again.Modulus) == Significant(key.Modulus));
    Check(Significant(again.Exponent) == Significant(key.Exponent));
    Check(PublicKeyPem(again) == written);
    return 0;
}

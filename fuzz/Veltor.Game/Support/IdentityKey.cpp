// Bytes as texts from outside for the identity key: the first byte picks
// the use, the rest is split at its first zero byte into a text and a
// base64 text. Verifying the base64 text as a signature of the text raises
// only FormatError (for bad base64), and is true only for the key's own
// signature, which verifies while any other text does not. Decrypting the
// base64 text raises only FormatError or CryptographicError, and every
// failure to decrypt carries the same message, so that a sender cannot tell
// why it failed.

#include "Veltor.Game/Support/Crypto/Base64.h"
#include "Veltor.Game/Support/Crypto/RsaSignatures.h"
#include "Veltor.Game/Support/Errors.h"

#include "FuzzSupport.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

using namespace Veltor;
using Fuzzing::Check;

const RsaKeyParameters& Key() {
    // Small, since each input decrypts once; made once per run.
    static const RsaKeyParameters key = GenerateRsaKey(1024);
    return key;
}

void Decrypt(std::string_view base64) {
    static std::string firstMessage;
    try {
        (void)DecryptText(Key(), base64);
    } catch (const FormatError&) {
    } catch (const CryptographicError& error) {
        if (firstMessage.empty()) firstMessage = error.what();
        if (firstMessage != error.what()) {
            std::fprintf(stderr, "two messages for failing to decrypt: \"%s\" and \"%s\"\n", firstMessage.c_str(),
                         error.what());
            std::abort();
        }
    }
}

void Verify(std::string_view text, std::string_view signature) {
    bool verified = false;
    if (!Fuzzing::Attempt<Fuzzing::ErrorKinds<FormatError>>([&] { verified = VerifyText(Key(), text, signature); }))
        return;
    const std::string own = SignText(Key(), text);
    // Signatures of this kind are deterministic: one that verifies is the key's own.
    if (verified) Check(Base64Decode(signature) == Base64Decode(own));
    Check(VerifyText(Key(), text, own));
    Check(!VerifyText(Key(), std::string(text) + "!", own));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    Fuzzing::SilenceLogs();
    if (size == 0) return 0;
    const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::size_t split = rest.find('\0');
    const std::string_view text = rest.substr(0, split);
    const std::string_view base64 = split == std::string_view::npos ? std::string_view() : rest.substr(split + 1);
    if (data[0] & 1)
        Decrypt(split == std::string_view::npos ? rest : base64);
    else
        Verify(text, base64);
    return 0;
}

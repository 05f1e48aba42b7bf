// Bytes as the identity key file: loading raises only FormatError (bad
// base64) or CryptographicError (no readable RSA private key, an encrypted
// one included: nobody is asked for a pass phrase). A key that loads has a
// 64-digit identifier, the PEM of its public part, and answers nothing
// before its link is checked.

#include "Veltor.Game/Support/Crypto/PublicKeyText.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Web/ProfileKey.h"

#include "FuzzSupport.h"
#include "TestSupport/Files/TempDirectory.h"

#include <cstdint>
#include <fstream>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace Veltor;
    using Fuzzing::Check;
    Fuzzing::SilenceLogs();
    Fuzzing::PreferMemoryTempFolder();
    static const Veltor::Testing::TempDirectory folder;
    const auto path = folder / "identity.key";
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    std::shared_ptr<ProfileKey> key;
    if (!Fuzzing::Attempt<Fuzzing::ErrorKinds<FormatError, CryptographicError>>(
            [&] { key = std::make_shared<ProfileKey>(path, nullptr); }))
        return 0;
    Check(key->State() == ProfileLinkState::KeyUnknown);
    Check(key->KeyIdentifier().size() == 64);
    Check(PublicKeyFromPem(key->PublicKeyPem()).Modulus == key->PublicParameters().Modulus);
    Check(!key->AnswerChallenge({}).has_value());
    return 0;
}

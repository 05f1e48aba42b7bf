// Signing a challenge with the identity key against the library's own EVP
// signing with the same key already imported. Ours imports the key
// parameters on every call and checks each signature before handing it out.

#include "Veltor.Game/Support/Crypto/OpenSslKey.h"
#include "Veltor.Game/Support/Crypto/RsaSignatures.h"

#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <string>
#include <vector>

namespace RsaSignaturesBench {

const Veltor::RsaKeyParameters& Key() {
    static const Veltor::RsaKeyParameters key = Veltor::GenerateRsaKey(2048);
    return key;
}

const std::string Challenge = "a1b2c3d4e5f60718293a4b5c6d7e8f90";

void BM_SignText(benchmark::State& state) {
    const Veltor::RsaKeyParameters& key = Key();
    for (auto _ : state) benchmark::DoNotOptimize(Veltor::SignText(key, Challenge));
}
BENCHMARK(BM_SignText)->Name("RsaSign/Ours")->Unit(benchmark::kMicrosecond);

void BM_EvpDigestSign(benchmark::State& state) {
    Veltor::EvpKey key = Veltor::ImportRsaKey(Key(), Veltor::RsaKeyPart::Private);
    std::vector<uint8_t> signature(512);
    for (auto _ : state) {
        EVP_MD_CTX* context = EVP_MD_CTX_new();
        std::size_t length = signature.size();
        EVP_DigestSignInit(context, nullptr, EVP_sha256(), nullptr, key.get());
        EVP_DigestSign(context, signature.data(), &length, reinterpret_cast<const uint8_t*>(Challenge.data()),
                       Challenge.size());
        EVP_MD_CTX_free(context);
        benchmark::DoNotOptimize(signature.data());
    }
}
BENCHMARK(BM_EvpDigestSign)->Name("RsaSign/Reference")->Unit(benchmark::kMicrosecond);

} // namespace RsaSignaturesBench

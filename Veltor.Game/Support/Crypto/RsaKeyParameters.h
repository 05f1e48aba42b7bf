#pragma once

// The parts of an RSA key as big-endian unsigned integers. A public key has
// only Modulus and Exponent; a private key has all eight. The private parts
// are wiped from memory when the object goes away. There is deliberately no
// text form: key parts must not end up in logs or messages.

#include <cstdint>
#include <vector>

namespace Veltor {

struct RsaKeyParameters {
    std::vector<uint8_t> D;        // private exponent
    std::vector<uint8_t> DP;       // D mod (P - 1)
    std::vector<uint8_t> DQ;       // D mod (Q - 1)
    std::vector<uint8_t> Exponent; // public exponent
    std::vector<uint8_t> InverseQ; // Q^-1 mod P
    std::vector<uint8_t> Modulus;
    std::vector<uint8_t> P;
    std::vector<uint8_t> Q;

    RsaKeyParameters() = default;
    RsaKeyParameters(const RsaKeyParameters&) = default;
    RsaKeyParameters(RsaKeyParameters&&) noexcept = default;
    RsaKeyParameters& operator=(const RsaKeyParameters&) = default;
    RsaKeyParameters& operator=(RsaKeyParameters&&) noexcept = default;
    ~RsaKeyParameters();

    bool HasPrivatePart() const noexcept { return !D.empty(); }
    // The key without its private parts.
    RsaKeyParameters PublicPart() const;
};

} // namespace Veltor

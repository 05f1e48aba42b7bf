#pragma once

// The whole identity key as text, for the one place it is kept: the key
// file. The text is the library's standard unencrypted PKCS #8 PEM form
// ("-----BEGIN PRIVATE KEY-----"). Holders of such a text wipe it when done
// (WipeSecretText); it never goes into a log or a message.

#include "Veltor.Game/Support/Crypto/RsaKeyParameters.h"

#include <string>
#include <string_view>

namespace Veltor {

// CryptographicError when the key has no private part or its parts make no key.
std::string PrivateKeyPem(const RsaKeyParameters& key);

// Every part of the RSA key in the PEM text. CryptographicError when the text
// holds no readable private key (an encrypted one included: nobody is asked
// for a pass phrase) or the key is no RSA key.
RsaKeyParameters PrivateKeyFromPem(std::string_view text);

// Overwrites the text's characters before it is cleared.
void WipeSecretText(std::string& text) noexcept;

} // namespace Veltor

/*
 * Checks how RSA public keys are written as DER and PEM and read back. The tests build up from
 * single length fields, through a structural walk of whole keys, to exact bytes and line layout.
 * OpenSSL serves as an independent reader in both directions: it parses the PEM made here, and its
 * own PEM files are parsed by PublicKeyFromPem. Damaged input has to end in an error, and the
 * fingerprint is tied to the plain text digest.
 */
#include "Veltor.Game/Support/Crypto/PublicKeyText.h"

#include "Veltor.Game/Support/Crypto/HexDigest.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/MemoryStream.h"

#include "TestSupport/Files/FileText.h"
#include "TestSupport/Network/TestKeys.h"
#include "TestSupport/Files/TrickleStream.h"

#include <gtest/gtest.h>
#include <openssl/bio.h>
#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace Veltor {
namespace PublicKeyTextTests {

using Bytes = std::vector<uint8_t>;

// An element takes one tag byte, the length field and the content. For 127 that is 1 + 1 + 127 =
// 129; at 128 the length field grows to two bytes, giving 131. The largest int32 leaves no room
// for the header, so the sum has to be detected as an overflow.
TEST(PublicKeyText, DerLengths) {
    const std::pair<int32_t, int32_t> sizes[] = {{0, 2},     {127, 129}, {128, 131},
                                                 {255, 258}, {256, 260}, {65536, 65541}};
    for (auto [n, size] : sizes) EXPECT_EQ(DerElementSize(n), size) << n;
    EXPECT_THROW(DerElementSize(-1), ArgumentOutOfRangeError);
    EXPECT_THROW(DerElementSize(std::numeric_limits<int32_t>::max()), OverflowError);

    // Lengths up to 127 are a single byte. Above that, the first byte is 0x80 plus the number of
    // big-endian bytes that follow: 257 is 0x0101, written as 82 01 01.
    const std::pair<int32_t, Bytes> written[] = {{0, {0x00}},
                                                 {127, {0x7F}},
                                                 {128, {0x81, 0x80}},
                                                 {257, {0x82, 0x01, 0x01}},
                                                 {65536, {0x83, 0x01, 0x00, 0x00}},
                                                 {0x7FFFFFFF, {0x84, 0x7F, 0xFF, 0xFF, 0xFF}}};
    for (const auto& [n, bytes] : written) {
        MemoryStream s;
        WriteDerLength(s, n);
        EXPECT_EQ(s.Bytes(), bytes) << n;
    }
    MemoryStream s;
    EXPECT_THROW(WriteDerLength(s, -1), ArgumentOutOfRangeError);
}

// A length header followed by `following` bytes of content.
MemoryStream LengthThen(Bytes header, std::size_t following) {
    // The filler value is irrelevant; only the number of bytes left after the header matters to
    // the length check.
    header.resize(header.size() + following, 0xAB);
    return MemoryStream(std::move(header), false);
}

TEST(PublicKeyText, ReadDerLengthAcceptsOnlyLengthsThatFitTheInput) {
    {
        // 0x82 announces two length bytes, and 0x0110 is 272. The position afterwards is 3, so
        // only the header is consumed and the content is still there to read.
        auto s = LengthThen({0x82, 0x01, 0x10}, 272);
        EXPECT_EQ(ReadDerLength(s), 272);
        EXPECT_EQ(s.Position(), 3);
    }
    {
        auto s = LengthThen({0x81, 0x80}, 128);
        EXPECT_EQ(ReadDerLength(s), 128);
    }
    {
        auto s = LengthThen({0x05}, 5);
        EXPECT_EQ(ReadDerLength(s), 5);
    }
    // Zero, longer than what follows, or beyond int32 (which must not turn
    // into a negative length): format errors.
    const std::pair<Bytes, std::size_t> bad[] = {{{0x00}, 4},
                                                 {{0x80}, 4},
                                                 {{0x81, 0x80}, 127},
                                                 {{0x84, 0xFF, 0xFF, 0xFF, 0xFE}, 16},
                                                 {{0x84, 0x80, 0x00, 0x00, 0x00}, 16},
                                                 {{0xFF, 0x00, 0x00, 0x00, 0x20}, 16}}; // 0x7F counts: four bytes
    for (const auto& [header, following] : bad) {
        auto s = LengthThen(header, following);
        EXPECT_THROW(ReadDerLength(s), FormatError) << int(header[0]) << " / " << following;
    }
    {
        // The same header with 0x20 is rejected above because 32 exceeds the 16 bytes that follow;
        // here 0x10 fits exactly.
        auto s = LengthThen({0xFF, 0x00, 0x00, 0x00, 0x10}, 16); // a count above 4 reads four bytes
        EXPECT_EQ(ReadDerLength(s), 16);
    }
    // Two length bytes are announced but one is present. Running out inside the length field is an
    // end-of-stream error, unlike a complete length that is too large.
    auto truncated = LengthThen({0x82, 0x01}, 0);
    EXPECT_THROW(ReadDerLength(truncated), EndOfStreamError);

    // A stream that cannot seek is held to the int32 range.
    Testing::TrickleStream big({0x84, 0x7F, 0xFF, 0xFF, 0xFF});
    EXPECT_EQ(ReadDerLength(big), 0x7FFFFFFF);
    Testing::TrickleStream negative({0x84, 0x80, 0x00, 0x00, 0x00});
    EXPECT_THROW(ReadDerLength(negative), FormatError);
}

// Walks DER elements and checks that every length spans exactly its content.
void CheckElements(const Bytes& der, std::size_t begin, std::size_t end) {
    std::size_t p = begin;
    while (p < end) {
        ASSERT_LT(p + 1, end);
        uint8_t tag = der[p++];
        std::size_t length = der[p++];
        // Below 0x80 the byte is the length itself; otherwise its low seven bits say how many
        // length bytes follow.
        if (length >= 0x80) {
            std::size_t count = length & 0x7F;
            ASSERT_GE(count, 1u);
            ASSERT_LE(p + count, end);
            length = 0;
            for (std::size_t i = 0; i < count; ++i) length = length << 8 | der[p++];
            // Anything under 128 would have fitted the single-byte form.
            ASSERT_GE(length, 128u) << "not the shortest length form";
            // `p` is already past the length bytes, so `p - count` is the first of them. A zero
            // there would mean one byte too many.
            ASSERT_TRUE(count == 1 || der[p - count] != 0) << "not the shortest length form";
        }
        ASSERT_LE(p + length, end) << "element at " << p << " runs past its parent";
        if (tag == 0x30) CheckElements(der, p, p + length);
        // The first content byte of a bit string counts its unused bits, which is zero here. The
        // nested DER starts one byte later.
        if (tag == 0x03) {
            ASSERT_EQ(der[p], 0x00);
            CheckElements(der, p + 1, p + length);
        }
        p += length;
    }
    // The elements must end exactly at the parent's end, neither short of it nor beyond.
    ASSERT_EQ(p, end);
}

TEST(PublicKeyText, LengthsAreExactForEveryIntegerSize) {
    // Sizes around the points where a length needs one more byte (127/128,
    // 255/256), where computing a length from its parent's formula goes wrong.
    for (std::size_t modulus = 0; modulus <= 300; ++modulus) {
        for (std::size_t exponent = 1; exponent <= 4; ++exponent) {
            RsaKeyParameters key;
            // 0xC5 has its top bit set, so read as a signed DER integer it would be negative
            // without a leading zero byte. The round trip below shows that this extra byte does
            // not end up in the modulus.
            key.Modulus.assign(modulus, 0xC5);
            key.Exponent.assign(exponent, 0x01);
            Bytes der = PublicKeyDer(key);
            CheckElements(der, 0, der.size());
            // An empty modulus is checked for DER structure only, not read back.
            if (modulus == 0) continue;
            RsaKeyParameters back = PublicKeyFromPem(PublicKeyPem(key));
            ASSERT_EQ(back.Modulus, key.Modulus) << modulus;
            ASSERT_EQ(back.Exponent, key.Exponent);
        }
    }
}

TEST(PublicKeyText, DerOfA2048BitKey) {
    const RsaKeyParameters& key = Testing::SharedTestKey();
    ASSERT_EQ(key.Modulus.size(), 256u);
    ASSERT_EQ(key.Exponent, (Bytes{0x01, 0x00, 0x01}));
    Bytes der = PublicKeyDer(key);
    // The outer header is 4 bytes and its length 0x0123 is 291, together 295.
    ASSERT_EQ(der.size(), 295u);

    Bytes expected = {0x30, 0x82, 0x01, 0x23};
    expected.insert(expected.end(), AlgorithmIdentifier.begin(), AlgorithmIdentifier.end());
    // Each length counts what is nested in it. The modulus integer holds 0x0101 = 257 bytes, a
    // zero and the 256 of the modulus, so 261 with its header. The exponent element adds 6, making
    // the inner sequence 0x010B = 267. Its 4-byte header and the unused-bits byte bring the bit
    // string to 0x0110 = 272.
    for (uint8_t b : {0x03, 0x82, 0x01, 0x10, 0x00, 0x30, 0x82, 0x01, 0x0B, 0x02, 0x82, 0x01, 0x01, 0x00})
        expected.push_back(b);
    expected.insert(expected.end(), key.Modulus.begin(), key.Modulus.end());
    // The exponent also gets a leading zero, though its top bit is clear, so its length is 4 and
    // not 3.
    for (uint8_t b : {0x02, 0x04, 0x00, 0x01, 0x00, 0x01}) expected.push_back(b);
    EXPECT_EQ(der, expected);
}

TEST(PublicKeyText, PemHasSixFullLinesAndReadsBack) {
    const RsaKeyParameters& key = Testing::SharedTestKey();
    std::string pem = PublicKeyPem(key);
    std::vector<std::string> lines;
    std::istringstream in(pem);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    // 295 bytes make 99 base64 groups, or 396 characters: six lines of 64 and one of 12, between
    // header and footer.
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[0], PublicKeyPemHeader);
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(lines[i].size(), 64u);
    EXPECT_EQ(lines[7].size(), 12u);
    EXPECT_EQ(lines[8], PublicKeyPemFooter);
    // No line break follows the footer. DamagedPemGivesAnError relies on this when it cuts out the
    // body by size.
    EXPECT_FALSE(pem.ends_with('\n'));

    RsaKeyParameters back = PublicKeyFromPem(pem);
    EXPECT_EQ(back.Modulus, key.Modulus);
    EXPECT_EQ(back.Exponent, key.Exponent);
    EXPECT_FALSE(back.HasPrivatePart());

    std::string crlf; // the same text with Windows line ends
    for (char c : pem) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    EXPECT_EQ(PublicKeyFromPem(crlf).Modulus, key.Modulus);
}

// Returns the number as big-endian bytes without leading zeros, so it compares directly with the
// key's fields. The key stays with the caller; the BIGNUM is allocated by the call, because `n`
// starts as null, and is freed here.
Bytes BigNumberOf(EVP_PKEY* key, const char* name) {
    BIGNUM* n = nullptr;
    EXPECT_EQ(EVP_PKEY_get_bn_param(key, name, &n), 1);
    Bytes bytes(static_cast<std::size_t>(BN_num_bytes(n)));
    BN_bn2bin(n, bytes.data());
    BN_free(n);
    return bytes;
}

TEST(PublicKeyText, TheLibraryReadsOurPem) {
    const RsaKeyParameters& key = Testing::SharedTestKey();
    std::string pem = PublicKeyPem(key);
    // The BIO reads from the string's own memory without copying it, so `pem` has to outlive it.
    // The parsed key is independent, which is why the BIO can be freed first.
    BIO* bio = BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size()));
    EVP_PKEY* read = PEM_read_bio_PUBKEY(bio, nullptr, nullptr, nullptr);
    BIO_free(bio);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(BigNumberOf(read, OSSL_PKEY_PARAM_RSA_N), key.Modulus);
    EXPECT_EQ(BigNumberOf(read, OSSL_PKEY_PARAM_RSA_E), key.Exponent);
    EVP_PKEY_free(read);
}

// Public keys as the openssl command writes them (see the fixture's script):
// a line break after the footer, and DER integers with a sign byte only where
// the top bit is set. What we read must be what the library reads.
TEST(PublicKeyText, ReadsThePemThatOpensslWrites) {
    const struct {
        const char* file;
        Bytes exponent;
        std::size_t modulusBytes;
    } keys[] = {{"openssl-rsa2048-e65537.pem", {0x01, 0x00, 0x01}, 256}, {"openssl-rsa1024-e3.pem", {0x03}, 128}};
    for (const auto& k : keys) {
        SCOPED_TRACE(k.file);
        const std::string pem = Testing::ReadFileText(std::string(VELTOR_FIXTURE_DIR "/Crypto/") + k.file);
        // Makes sure the fixture really ends in a line break, or that case would go untested.
        ASSERT_TRUE(pem.ends_with(std::string(PublicKeyPemFooter) + "\n"));
        BIO* bio = BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size()));
        EVP_PKEY* library = PEM_read_bio_PUBKEY(bio, nullptr, nullptr, nullptr);
        BIO_free(bio);
        ASSERT_NE(library, nullptr);

        const RsaKeyParameters key = PublicKeyFromPem(pem);
        EXPECT_EQ(key.Exponent, k.exponent);
        EXPECT_EQ(key.Modulus.size(), k.modulusBytes);
        EXPECT_EQ(key.Modulus, BigNumberOf(library, OSSL_PKEY_PARAM_RSA_N));
        EXPECT_EQ(key.Exponent, BigNumberOf(library, OSSL_PKEY_PARAM_RSA_E));
        EVP_PKEY_free(library);

        // Windows line ends and blank lines after the footer read the same.
        std::string crlf;
        for (char c : pem) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
        EXPECT_EQ(PublicKeyFromPem(crlf + "\r\n").Modulus, key.Modulus);
    }
}

TEST(PublicKeyText, DamagedPemGivesAnError) {
    std::string pem = PublicKeyPem(Testing::SharedTestKey());
    std::string header(PublicKeyPemHeader);
    std::string footer(PublicKeyPemFooter);
    // Starts after the header's line break and stops before the footer, so the body still includes
    // its last line break.
    std::string body = pem.substr(header.size() + 1, pem.size() - header.size() - footer.size() - 1);
    // Without line breaks, each step of four characters below is one whole group, so the base64
    // stays valid and only the DER inside is cut short.
    std::string base64;
    for (char c : body)
        if (c != '\n') base64 += c;
    // Every truncation of the DER (whole base64 groups) fails cleanly.
    for (std::size_t keep = 0; keep < base64.size(); keep += 4)
        EXPECT_THROW(PublicKeyFromPem(header + "\n" + base64.substr(0, keep) + "\n" + footer), Error) << keep;
    EXPECT_THROW(PublicKeyFromPem(header + "\n" + "not base64!" + "\n" + footer), FormatError);
    EXPECT_THROW(PublicKeyFromPem(""), EndOfStreamError);
}

// The digest runs over the raw bytes "ab" and then "c", with no separator or length between them,
// so it equals the digest of "abc".
TEST(PublicKeyText, FingerprintDigestsModulusThenExponent) {
    RsaKeyParameters key;
    key.Modulus = {'a', 'b'};
    key.Exponent = {'c'};
    EXPECT_EQ(PublicKeyFingerprint(key), HashHexOfText("abc"));
}

} // namespace PublicKeyTextTests
} // namespace Veltor

/*
 * Supplies the text and digest rules that the options, the identities and the peer search share.
 * The launch value helpers turn loose text into a usable value or a fallback, and the hexadecimal
 * tests guard fixed-length identities before they are joined into longer texts.
 * ComputeBuildIdentity reduces an installation's rules files to one digest. None of the functions
 * keeps state between calls.
 */
#include "Veltor.Game/Network/MatchCheck/MatchCheckText.h"

#include "Veltor.Game/Support/Text/AbsoluteUri.h"
#include "Veltor.Game/Support/Crypto/HexDigest.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Text/InvariantText.h"

#include <fmt/format.h>
#include <openssl/evp.h>

#include <algorithm>
#include <ctime>
#include <fstream>
#include <set>
#include <vector>

namespace Veltor {

namespace {

bool IsBlank(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); });
}

struct DigestContextDeleter {
    void operator()(EVP_MD_CTX* context) const noexcept { EVP_MD_CTX_free(context); }
};

} // namespace

bool ParseEndpointText(std::string_view text, std::string& host, int32_t& port) {
    std::optional<AbsoluteUri> uri = AbsoluteUri::TryParse(std::string(EndpointScheme) + std::string(text));
    if (!uri || uri->Host.empty() || uri->Port < 1) return false;
    host = uri->Host;
    port = uri->Port;
    return true;
}

int32_t ParseClampedInt(const std::optional<std::string>& text, int32_t fallback, int32_t min, int32_t max) {
    int32_t value = 0;
    // The fallback is returned as it is, without clamping. With 100, 25 and 2500, "5000" gives
    // 2500 and "ten" gives 100.
    if (!text || !InvariantText::TryParseInt32(*text, value)) return fallback;
    return std::clamp(value, min, max);
}

std::string NormaliseRunName(const std::optional<std::string>& text) {
    if (!text || IsBlank(*text)) {
        std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        char buffer[64];
        std::size_t length = std::strftime(buffer, sizeof buffer, std::string(RunNameTimeFormat).c_str(), &local);
        return std::string(buffer, length);
    }
    std::string kept;
    // "my run #2" becomes "myrun2", and "##" leaves nothing and ends as DefaultRunName. A '|' is
    // dropped too, so a kept name cannot contain the separator of PeerServerName.
    for (char c : *text)
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_')
            kept.push_back(c);
    return kept.empty() ? std::string(DefaultRunName) : kept;
}

bool IsHexText(std::string_view text, std::size_t length) noexcept {
    return text.size() == length && std::all_of(text.begin(), text.end(), IsHexDigit);
}

bool IsHexText(const std::optional<std::string>& text, std::size_t length) noexcept {
    return text && IsHexText(std::string_view(*text), length);
}

std::string ShortHexDigest(std::string_view text, int32_t n) {
    // Must come before the cast: a negative n would become a huge length, and substr would hand
    // back the whole digest.
    if (n < 1 || n > 64) throw ArgumentOutOfRangeError("n", fmt::format("A short digest has 1..64 digits, not {}.", n));
    return HashHexOfText(text).substr(0, static_cast<std::size_t>(n));
}

std::string ComputeBuildIdentity(const std::filesystem::path& root) {
    if (IsBlank(root.native())) throw ArgumentError("The build identity needs the installation's root folder.", "root");
    std::filesystem::path base = root;
    for (std::string_view part : BuildIdentityBase) base /= std::string(part);
    std::set<std::string> relative;
    for (std::string_view folderName : BuildIdentityFolders) {
        const std::filesystem::path folder = base / std::string(folderName);
        std::error_code error;
        // A missing folder adds nothing rather than failing. With no matching file at all the
        // result is still a digest, that of empty input.
        if (!std::filesystem::is_directory(folder, error)) continue;
        for (auto it = std::filesystem::recursive_directory_iterator(folder); it != std::filesystem::end(it); ++it) {
            if (!it->is_regular_file() || it->path().extension() != BuildIdentityExtension) continue;
            // Paths are relative to root, so the same files installed elsewhere give the same
            // digest; the set removes the effect of the order in which folders are walked.
            relative.insert(it->path().lexically_relative(root).generic_string());
        }
    }
    std::unique_ptr<EVP_MD_CTX, DigestContextDeleter> context(EVP_MD_CTX_new());
    if (!context || EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr) != 1)
        throw CryptographicError("Could not start a SHA-256 digest.");
    const uint8_t zero = 0;
    std::vector<char> block(65536);
    // std::set keeps the paths in ordinal (byte) order.
    for (const std::string& path : relative) {
        const std::filesystem::path full = root / path;
        std::ifstream file(full, std::ios::binary);
        if (!file) throw FileNotFoundError(fmt::format("Could not find the file '{}'.", full.string()), full.string());
        EVP_DigestUpdate(context.get(), path.data(), path.size());
        // The zero bytes mark where path and content end. Without them, path "a" with content "bc"
        // would feed the same bytes as path "ab" with content "c".
        EVP_DigestUpdate(context.get(), &zero, 1);
        while (file) {
            // A short last read sets the stream's fail state but still delivers bytes, so gcount
            // decides what is hashed.
            file.read(block.data(), static_cast<std::streamsize>(block.size()));
            if (file.gcount() > 0)
                EVP_DigestUpdate(context.get(), block.data(), static_cast<std::size_t>(file.gcount()));
        }
        // End of file and a read error both end the loop; bad() tells them apart.
        if (file.bad()) throw IoError(fmt::format("Could not read the file '{}'.", full.string()));
        EVP_DigestUpdate(context.get(), &zero, 1);
    }
    uint8_t digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_DigestFinal_ex(context.get(), digest, &length) != 1)
        throw CryptographicError("Could not finish a SHA-256 digest.");
    return BytesToHex(std::span(digest, length), HexCase::Lower);
}

std::string PeerServerName(std::string_view runName, std::string_view runIdentity, std::string_view token,
                           std::string_view buildIdentity) {
    // FindPeerGame compares this text for exact equality, so both instances need the same run name
    // and the same letter case in the identities.
    return fmt::format("{}{}{}{}{}{}{}{}", PeerServerNamePrefix, runName, PeerServerNameSeparator, runIdentity,
                       PeerServerNameSeparator, token, PeerServerNameSeparator, buildIdentity);
}

bool NamesAgreeAll(bool first, bool second, bool third, std::string_view expected, std::string_view a,
                   std::string_view b) noexcept {
    // The test for an empty expected keeps three missing names from counting as agreement.
    return first && second && third && !expected.empty() && a == expected && b == expected;
}

bool NamesAgree(bool flag, std::string_view expected, std::string_view a, std::string_view b) noexcept {
    return NamesAgreeAll(flag, true, true, expected, a, b);
}

} // namespace Veltor

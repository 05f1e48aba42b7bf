#include "Veltor.Mods.Yarv2/StorageValues/Records/DigestRef.h"

#include "Veltor.Mods.Yarv2/StorageValues/CodeUnitTests.h"
#include "Veltor.Mods.Yarv2/StorageValues/Records/ValueHash.h"

#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

#include <algorithm>

namespace Veltor::Yarv2 {

namespace {

bool IsDigestRefText(const std::string& text) noexcept {
    return text.size() == 64 &&
           std::all_of(text.begin(), text.end(), [](char c) { return IsLowerHexDigit(static_cast<unsigned char>(c)); });
}

} // namespace

std::shared_ptr<const DigestRef> DigestRef::Create(const std::optional<std::string>& digest, int32_t kind) {
    if (!digest) throw ArgumentNullError("digest", "A digest reference needs a digest.");
    if (!IsDigestRefText(*digest)) throw ArgumentError("A digest is 64 lower-case hexadecimal digits.", "digest");
    if (kind < 1 || kind > 3) throw ArgumentOutOfRangeError("kind", "A digest's kind is 1, 2 or 3.");
    return std::shared_ptr<const DigestRef>(new DigestRef(*digest, kind));
}

std::size_t DigestRef::Hash() const noexcept {
    std::size_t seed = std::hash<std::string_view>{}("DigestRef");
    CombineValueHash(seed, digest_);
    CombineValueHash(seed, kind_);
    return seed;
}

std::string DigestRef::ToString() const {
    return fmt::format("DigestRef {{ Digest = {}, Kind = {} }}", digest_, kind_);
}

} // namespace Veltor::Yarv2

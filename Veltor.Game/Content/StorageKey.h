#pragma once

// The key of a versioned source of stored data: a short id (1 to 32
// characters of a-z, 0-9 and '-') with a 64-digit lower-case hexadecimal
// digest, or the default key that stands for the plain storage root. The
// path builders here check every component before anything is combined, so
// a caller gets either a path inside its root or an ArgumentError.
//
// A default-constructed key has no texts and is not a specified key; using
// it to build a path is an ArgumentError.

#include "Veltor.Game/Support/Values/MemberHash.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Veltor {

class StorageKey {
public:
    // The name every validation error gives as its parameter.
    static constexpr std::string_view ParameterName = "storage";

    // The unspecified value: no texts, not the default key.
    StorageKey() = default;
    // ArgumentError when the id or the digest is invalid.
    StorageKey(std::string id, std::string digest);
    // Empty texts, IsDefault true.
    static const StorageKey& Default();

    // Empty when missing.
    std::string_view Id() const noexcept { return id_ ? std::string_view(*id_) : std::string_view(); }
    std::string_view Digest() const noexcept { return digest_ ? std::string_view(*digest_) : std::string_view(); }
    bool IsDefault() const noexcept { return isDefault_; }
    // A non-default key with both texts, or the default key with both empty.
    bool IsSpecified() const noexcept;

    bool operator==(const StorageKey& other) const noexcept = default;
    int32_t Hash() const noexcept;

    // SourceReference::CompareWith of this key and the two texts.
    int32_t CompareWith(std::optional<std::string_view> id, std::optional<std::string_view> digest) const;

    // Each returns its argument when valid, else raises ArgumentError.
    static std::string ValidateKeyId(std::string id);
    static std::string ValidateDigest(std::string digest);
    static std::string ValidateSubName(std::string subName);
    // Not blank, and without a zero byte or the package separator '|'.
    static std::string ValidateRoot(std::string root);
    // One file name: not empty, "." or "..", without / \ | * and control
    // characters (C0, DEL, C1, U+2028, U+2029), in Unicode form C and
    // shorter than 256 bytes of well-formed UTF-8.
    static std::string ValidateFileName(std::string name);
    // Whether ValidateFileName accepts the name.
    static bool IsValidFileName(std::string_view name);

    // The root for the default key; otherwise "<root>/<subName><id><digest>".
    static std::string KeyPath(std::string_view root, std::string_view subName, const StorageKey& key);
    // The file's path below the key path: "files/<subName>/<file>" for the
    // default key, "files/<file>" otherwise (B: "cache" for "files").
    static std::string CombinePathA(std::string_view root, std::string_view subName, std::string_view fileName,
                                    const StorageKey& key);
    static std::string CombinePathB(std::string_view root, std::string_view subName, std::string_view fileName,
                                    const StorageKey& key);
    // The key path with "storage.dat" (default key) or "keyed-storage.dat".
    static std::string CombineName(std::string_view root, std::string_view subName, const StorageKey& key);
    // The key path with "state-<subName>.dat" (default key) or "state.dat".
    static std::string CombineNameWithSub(std::string_view root, std::string_view subName, const StorageKey& key);

private:
    explicit StorageKey(bool isDefault);
    static std::string CombinePath(std::string_view folder, std::string_view root, std::string_view subName,
                                   std::string_view fileName, const StorageKey& key);

    std::optional<std::string> id_;
    std::optional<std::string> digest_;
    bool isDefault_ = false;
};

} // namespace Veltor

template <>
struct std::hash<Veltor::StorageKey> : Veltor::MemberHash<Veltor::StorageKey> {};

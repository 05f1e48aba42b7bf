#pragma once

// The built-in catalogue that turns the name hashes of a legacy archive's
// index back into entry names. It is built from a fixed table of lines,
// each "<archive>\t<kind>\t<name>", checked line by line and as a whole
// against the digest it shipped with, so a table that was changed is never
// used. Immutable once built; any thread may look names up.

#include "Veltor.Mods.Yarv2/StorageFiles/Probing/EntryNameResolver.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Yarv2 {

class KnownEntryNames final : public EntryNameResolver {
public:
    static constexpr size_t LineCount = 60;
    static constexpr size_t NameCount = 54;
    // Names with this prefix are listed but never resolved.
    static constexpr std::string_view SkippedPrefix = ".";
    static constexpr std::string_view DigestHeader = "known-entry-names v";
    static constexpr std::string_view LineEnd = "\n";

    static const std::array<std::string_view, LineCount> BuiltInLines;
    static const std::string_view ExpectedDigest;

    // The catalogue of the built-in lines, version 1, built on first use.
    static const KnownEntryNames& Default();

    // InvalidOperationError, each with its own message, in this order: the
    // lines absent or not exactly LineCount; a line absent, not ASCII, not
    // lower case or without exactly two tabs; a line not above the one
    // before it; a line with no name after its last tab; other than
    // NameCount names; two names with one hash; a digest other than the
    // expected one.
    static std::unique_ptr<KnownEntryNames> Create(int32_t version,
                                                   const std::vector<std::optional<std::string>>* lines);

    // Algorithm 0 or 1 of the archive index; any other finds nothing.
    bool TryGetName(uint32_t hash, int32_t algorithm, std::string& name) const;
    std::optional<std::string> TryGetName(uint32_t hash, int32_t algorithm) const;

    // EntryNameResolver: the same lookup and names.
    bool ResolveName(uint32_t hash, int32_t algorithm, std::string& name) const override {
        return TryGetName(hash, algorithm, name);
    }
    const std::vector<std::string>& ResolvableNames() const override { return names_; }

    // The resolved names, in table order, as the archive reader takes them.
    const std::vector<std::string>& Names() const noexcept { return names_; }
    int32_t Version() const noexcept { return version_; }
    const std::string& Digest() const noexcept { return digest_; }

    // The digest of a table: the header, the version, then every line, each
    // followed by the line end.
    static std::string ComputeDigest(int32_t version, const std::vector<std::string>& lines);

private:
    KnownEntryNames() = default;

    std::map<uint32_t, std::string> index0_;
    std::map<uint32_t, std::string> index1_;
    std::vector<std::string> names_;
    std::string digest_;
    int32_t version_ = 0;
};

} // namespace Veltor::Yarv2

/*
 * Builds a table of names indexed by their hashes under algorithms 0 and 1, and answers lookups
 * from it. Create checks the lines, takes the names from them, builds both indexes and compares
 * the digest before it hands the table out. A failed check throws, so no caller receives a partly
 * built table. Default shares one instance made from the built-in lines.
 */
#include "Veltor.Mods.Yarv2/StorageFiles/Probing/KnownEntryNames.h"

#include "Veltor.Mods.Common/LegacyFormats/ArchiveNameHash.h"

#include "Veltor.Game/Support/Crypto/HexDigest.h"
#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

#include <algorithm>
#include <set>

namespace Veltor::Yarv2 {

namespace {

bool IsWellFormedLine(std::string_view line) noexcept {
    const bool plain = std::all_of(line.begin(), line.end(), [](char c) {
        // Where char is signed, a byte above 127 would be negative and pass the range test without
        // this cast.
        const auto unit = static_cast<unsigned char>(c);
        return unit <= 127 && !(unit >= 'A' && unit <= 'Z');
    });
    // Two tabs make three fields, but a field may still be empty here; NameOfLine refuses an empty
    // last one.
    return plain && std::count(line.begin(), line.end(), '\t') == 2;
}

std::vector<std::string> CheckLines(const std::vector<std::optional<std::string>>* lines) {
    if (!lines || lines->size() != KnownEntryNames::LineCount)
        throw InvalidOperationError(
            fmt::format("The known entry names need a table of exactly {} lines.", KnownEntryNames::LineCount));
    std::vector<std::string> checked;
    for (const auto& line : *lines) {
        if (!line || !IsWellFormedLine(*line))
            throw InvalidOperationError(
                "A line of the known entry names is absent, not lower-case ASCII or not three tab-separated fields.");
        // Strict order also refuses a repeated line, as no line is less than itself.
        if (!checked.empty() && !(checked.back() < *line))
            throw InvalidOperationError("The lines of the known entry names are not in strictly ascending order.");
        checked.push_back(*line);
    }
    return checked;
}

// Takes the last field: "a", tab, "b", tab, "c.txt" gives "c.txt".
std::string NameOfLine(std::string_view line) {
    const size_t tab = line.rfind('\t');
    if (tab == std::string_view::npos || tab + 1 == line.size())
        throw InvalidOperationError("A line of the known entry names holds no name after its last tab.");
    return std::string(line.substr(tab + 1));
}

std::map<uint32_t, std::string> BuildHashIndex(const std::vector<std::string>& names, int32_t algorithm) {
    std::map<uint32_t, std::string> index;
    for (const std::string& name : names)
        if (!index.emplace(Common::ArchiveNameHash(name, algorithm), name).second)
            throw InvalidOperationError(
                fmt::format("Two known entry names share one hash of algorithm {}.", algorithm));
    return index;
}

} // namespace

const KnownEntryNames& KnownEntryNames::Default() {
    // Built on the first call, once even when threads race for it; if Create throws, the next call
    // tries again.
    static const std::unique_ptr<KnownEntryNames> instance = [] {
        const std::vector<std::optional<std::string>> lines(BuiltInLines.begin(), BuiltInLines.end());
        return Create(1, &lines);
    }();
    return *instance;
}

std::unique_ptr<KnownEntryNames> KnownEntryNames::Create(int32_t version,
                                                         const std::vector<std::optional<std::string>>* lines) {
    const std::vector<std::string> checked = CheckLines(lines);
    std::vector<std::string> names;
    std::set<std::string, std::less<>> seen;
    for (const std::string& line : checked) {
        std::string name = NameOfLine(line);
        // Lines that differ in their first fields can end in the same name. The first one counts
        // and later ones are dropped, otherwise the index would take the repeat for a hash
        // collision.
        if (name.starts_with(SkippedPrefix) || !seen.insert(name).second) continue;
        names.push_back(std::move(name));
    }
    if (names.size() != NameCount)
        throw InvalidOperationError(
            fmt::format("The known entry names hold {} names where {} are expected.", names.size(), NameCount));
    std::unique_ptr<KnownEntryNames> built(new KnownEntryNames());
    built->index0_ = BuildHashIndex(names, 0);
    built->index1_ = BuildHashIndex(names, 1);
    built->version_ = version;
    // The digest covers every checked line, also those skipped above, so a change that leaves the
    // names alike is still noticed.
    built->digest_ = ComputeDigest(version, checked);
    if (built->digest_ != ExpectedDigest)
        throw InvalidOperationError("The table of known entry names is not the one it was shipped with.");
    // Moved only now, because both indexes are built from this list.
    built->names_ = std::move(names);
    return built;
}

std::string KnownEntryNames::ComputeDigest(int32_t version, const std::vector<std::string>& lines) {
    std::string text = fmt::format("{}{}{}", DigestHeader, version, LineEnd);
    for (const std::string& line : lines) {
        text += line;
        text += LineEnd;
    }
    return HashHexOfText(text);
}

bool KnownEntryNames::TryGetName(uint32_t hash, int32_t algorithm, std::string& name) const {
    // An algorithm other than 0 or 1 has no index and counts as not found. On a miss the caller's
    // name stays unchanged.
    const std::map<uint32_t, std::string>* index = algorithm == 0 ? &index0_ : algorithm == 1 ? &index1_ : nullptr;
    if (!index) return false;
    const auto found = index->find(hash);
    if (found == index->end()) return false;
    name = found->second;
    return true;
}

std::optional<std::string> KnownEntryNames::TryGetName(uint32_t hash, int32_t algorithm) const {
    std::string name;
    if (!TryGetName(hash, algorithm, name)) return std::nullopt;
    return name;
}

} // namespace Veltor::Yarv2

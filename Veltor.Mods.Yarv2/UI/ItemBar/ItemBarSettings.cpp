/*
 * Turns the item bar's saved text into settings and back. Loading goes from path to bytes to
 * parsed entries, and lays each usable entry over a value that starts as the defaults, so one bad
 * entry costs only its own field. Saving builds the whole text anew and hands it to an atomic
 * write. Names pass the same filter in both directions, so unknown or repeated ones are neither
 * taken from a file nor written to one.
 */
#include "Veltor.Mods.Yarv2/UI/ItemBar/ItemBarSettings.h"

#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Files/AtomicFileWrite.h"
#include "Veltor.Game/Support/Files/PlatformPaths.h"
#include "Veltor.Game/Support/Text/BooleanText.h"
#include "Veltor.Game/Support/Text/InvariantText.h"
#include "Veltor.Mods.Yarv2/UI/ItemBar/ItemBarCatalogue.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>

namespace Veltor::Yarv2 {

namespace {

// The result is a view into the caller's text, so it lives only as long as that text. Once one
// non-space character is found, the search from the end must succeed too, so the length needs no
// check of its own.
std::string_view TrimSpace(std::string_view text) {
    constexpr std::string_view space = " \t\r\n\v\f";
    const std::size_t first = text.find_first_not_of(space);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}

// The known names of the list, first of each.
std::vector<std::string> KnownNames(std::vector<std::string_view> names) {
    std::vector<std::string> known;
    for (std::string_view name : names)
        if (ItemBarCatalogue::IsKnown(name) && std::find(known.begin(), known.end(), name) == known.end())
            known.emplace_back(name);
    return known;
}

// Splits at commas and semicolons and drops blank parts: "deploy, ,stop;" gives "deploy" and
// "stop". The parts are views into the text.
std::vector<std::string_view> SplitNames(std::string_view text) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    // The bound includes text.size() so that a last part without a separator is handled by the
    // same steps. There find_first_of gives npos, which min turns into the text's length, and the
    // next start lies past the end and stops the loop.
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find_first_of(",;", start), text.size());
        const std::string_view part = TrimSpace(text.substr(start, end - start));
        if (!part.empty()) parts.push_back(part);
        start = end + 1;
    }
    return parts;
}

// None for what cannot be read as a file (a folder, a file without read
// permission, a failing disk).
std::optional<std::string> ReadFile(const std::filesystem::path& path) {
    std::error_code error;
    // The overload with an error code makes a failed query count as "not a file" instead of
    // throwing.
    if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
    try {
        std::ifstream in(path, std::ios::binary);
        if (!in) return std::nullopt;
        // The extra parentheses around the first iterator keep the line from being read as a
        // function declaration.
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (in.bad()) return std::nullopt;
        return bytes;
    } catch (const std::ios_base::failure&) {
        return std::nullopt;
    }
}

} // namespace

ItemBarSettings::ItemBarSettings() : Names(ItemBarCatalogue::DefaultNames()) {}

std::filesystem::path ItemBarSettings::FilePath() {
    return std::filesystem::path(PlatformPaths::DefaultSupportDirectory()) / FileName;
}

ItemBarSettings ItemBarSettings::Load() { return Load(FilePath()); }

ItemBarSettings ItemBarSettings::Load(const std::filesystem::path& path) {
    std::error_code error;
    if (!std::filesystem::exists(path, error)) return {};
    const std::optional<std::string> text = ReadFile(path);
    // A file that cannot be read is treated like a missing one: the bar
    // still comes up, and the next save replaces it.
    if (!text) return {};
    return FromText(*text);
}

ItemBarSettings ItemBarSettings::FromText(std::string_view text) {
    ItemBarSettings settings;
    std::vector<TextEntry> entries;
    try {
        entries = ParseTextString(text, SharedText(std::string(FileName)), true);
    } catch (const Error&) {
        // Text the reader refuses (nesting beyond its limits) holds nothing
        // usable; the defaults stand in for it as for a missing file.
        return settings;
    }
    // Set only after the text has parsed. Defaults returned above carry version 4, while parsed
    // text with no version entry, or with one that is no number, reports 1.
    settings.Version = UnversionedVersion;
    // The first entry with the key wins, and later duplicates are ignored. The views it returns
    // are used while entries is still alive.
    const auto valueOf = [&entries](std::string_view key) -> std::optional<std::string_view> {
        for (const TextEntry& entry : entries)
            if (entry.Key().View() == key) return entry.Node().Value().View();
        return std::nullopt;
    };
    if (std::optional<std::string_view> version = valueOf(VersionKey)) {
        int32_t parsed = 0;
        if (InvariantText::TryParseInt32(TrimSpace(*version), parsed)) settings.Version = parsed;
    }
    if (std::optional<std::string_view> names = valueOf(NamesKey)) {
        std::vector<std::string> known = KnownNames(SplitNames(*names));
        // A list with no known name leaves the defaults in place, so a bar saved with no items
        // comes back with the default ones.
        if (!known.empty()) settings.Names = std::move(known);
    }
    if (std::optional<std::string_view> large = valueOf(LargeKey))
        if (std::optional<bool> parsed = ParseBooleanText(*large)) settings.Large = *parsed;
    return settings;
}

// Writes the current version whatever version was loaded. With names stop, guard, stop and large
// set, the items line reads "Items: stop,guard" and the last line "Large: True".
std::string ItemBarSettings::ToText(const std::vector<std::string>& names, bool large) {
    // The views point into the caller's strings, which outlive this call.
    std::vector<std::string_view> views(names.begin(), names.end());
    std::string joined;
    for (const std::string& name : KnownNames(std::move(views))) {
        if (!joined.empty()) joined += Separator;
        joined += name;
    }
    return fmt::format("{}: {}\n{}: {}\n{}: {}\n", VersionKey, CurrentVersion, NamesKey, joined, LargeKey,
                       large ? "True" : "False");
}

void ItemBarSettings::Save(const std::vector<std::string>& names, bool large) { Save(FilePath(), names, large); }

void ItemBarSettings::Save(const std::filesystem::path& path, const std::vector<std::string>& names, bool large) {
    // A bare file name has no parent, so there is no directory to make. Unlike loading, saving can
    // fail with an exception: this overload throws when the directory cannot be created, and the
    // write is then not reached.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
    WriteFileAtomically(path, ToText(names, large));
}

} // namespace Veltor::Yarv2

/*
 * Checks texts that are to serve as names, relative paths, digests, tagged identifiers or journal
 * names, and composes store names and identifier texts in the same forms. Longer forms are cut
 * into fixed pieces and handed to narrower checks: a journal name ends in ParseId32, which rests
 * on RequireLowerHex, and a hashed store name passes its middle to RequireDigest40. Nothing is
 * kept between calls. A view that a check returns points into the text the caller passed, so that
 * text must outlive the result.
 */
#include "Veltor.Mods.Yarv2/StorageValues/NameChecks.h"

#include "Veltor.Mods.Yarv2/StorageValues/CodeUnitTests.h"
#include "Veltor.Mods.Yarv2/StorageValues/StorageVocabulary.h"

#include "Veltor.Game/Support/Text/Utf8Text.h"

#include <algorithm>
#include <charconv>

namespace Veltor::Yarv2 {

namespace {

// Compares the whole text, so a name that merely contains dots, such as "..a", is not reserved.
bool IsReservedName(std::string_view text) noexcept {
    return text == StorageVocabulary::CurrentDirectory || text == StorageVocabulary::ParentDirectory;
}

// An empty text holds no forbidden character, so callers test for emptiness themselves.
bool HasForbiddenCharacter(std::string_view text) noexcept {
    const auto& forbidden = StorageVocabulary::ForbiddenCharacters;
    return std::any_of(text.begin(), text.end(),
                       [&](char c) { return std::find(forbidden.begin(), forbidden.end(), c) != forbidden.end(); });
}

// False also for bytes that are not UTF-8: such a text has no code units to
// test and could never be written.
bool NoControlOrLineBreak(std::string_view text) {
    std::u32string codePoints;
    if (!TryDecodeCodePoints(text, codePoints)) return false;
    return std::none_of(codePoints.begin(), codePoints.end(), IsControlOrLineBreak);
}

// True for an empty text too, so callers pair it with a length test. The cast keeps bytes from
// 0x80 up from turning negative where char is signed.
bool AllLowerHexUnits(std::string_view text) noexcept {
    return std::all_of(text.begin(), text.end(), [](char c) { return IsLowerHexDigit(static_cast<unsigned char>(c)); });
}

// An empty view means that the key names nothing for this kind. Names joined from a prefix and the
// key live in scratch, so the returned view is good only while the caller keeps scratch alive and
// unchanged. Item4 throws for a key that is no digest, which is why RequireExpectedName tests such
// a key beforehand.
std::string_view ExpectedStoreName(ItemKind entry, std::string_view key, std::string& scratch) {
    using V = StorageVocabulary;
    switch (entry) {
    case ItemKind::Item0:
        if (key != V::Entry0KeyA && key != V::Entry0KeyB) return {};
        scratch = std::string(V::Entry0Prefix) + std::string(key);
        return scratch;
    case ItemKind::Item1: return key == V::Entry1Key ? V::Entry1StoreName : std::string_view{};
    case ItemKind::Item2:
        if (key != V::Entry2KeyA && key != V::Entry2KeyB) return {};
        scratch = std::string(V::Entry2Prefix) + std::string(key);
        return scratch;
    case ItemKind::Item3: return key == V::Entry3Key ? V::Entry3StoreName : std::string_view{};
    case ItemKind::Item4: scratch = HashedEntryName(key); return scratch;
    }
    // A kind outside the five cases ends here, and the empty view makes RequireExpectedName refuse
    // it.
    return {};
}

} // namespace

// Every broken rule gives the same error, so a caller cannot tell which one it was. Bytes that are
// not UTF-8 fail too, through NoControlOrLineBreak.
std::string_view ValidateSafeName(std::string_view text, std::string_view paramName) {
    if (text.empty() || IsReservedName(text) || HasForbiddenCharacter(text) || !NoControlOrLineBreak(text))
        throw ArgumentError("The name is empty, reserved or holds a character a name may not hold.",
                            std::string(paramName));
    return text;
}

// The returned reference is the argument itself; a reference kept from a temporary optional would
// dangle.
const std::optional<std::string>& ValidateSafeName(const std::optional<std::string>& text, std::string_view paramName,
                                                   bool absenceAllowed) {
    if (!text) {
        if (absenceAllowed) return text;
        throw ArgumentNullError(std::string(paramName));
    }
    // The explicit view selects the overload above, which does the work by throwing; its result is
    // not needed.
    ValidateSafeName(std::string_view(*text), paramName);
    return text;
}

bool IsSafeName(std::string_view text) noexcept {
    try {
        if (text.empty() || IsReservedName(text) || HasForbiddenCharacter(text)) return false;
        // The test may give no answer at all, and that counts as unsafe just as a text in another
        // form does.
        std::optional<bool> normal = IsNormalizationFormC(text);
        if (!normal || !*normal) return false;
        // The size is in bytes, not characters: 255 passes, while 128 two-byte characters make 256
        // and fail.
        return NoControlOrLineBreak(text) && text.size() < 256;
    } catch (...) {
        // The normalisation test allocates; a name that cannot be tested is
        // not a safe one.
        return false;
    }
}

// IsSafeName turns its own exceptions into false, so a name that could not be tested also ends in
// this ArgumentError.
std::string_view RequireMarkedName(std::string_view name, std::string_view paramName) {
    if (!IsSafeName(name) || !name.ends_with(StorageVocabulary::MarkerSuffix))
        throw ArgumentError("The name is not a safe name with the marker suffix.", std::string(paramName));
    return name;
}

std::string_view CheckRelativePath(std::string_view path, std::string_view paramName) {
    // The emptiness test must stay first, because front() needs at least one character.
    bool ok = !path.empty() && path.front() != '/' && path.find('\\') == std::string_view::npos &&
              path.find('\0') == std::string_view::npos;
    // Walks the segments until one fails or no slash is left. For "a//b" the second segment starts
    // and ends at index 2, is empty and is refused. For "a/" the last segment starts at index 2,
    // the text's end, where substr still gives an empty view, so a trailing slash is refused as
    // well.
    for (size_t start = 0; ok;) {
        size_t slash = path.find('/', start);
        std::string_view segment = path.substr(start, slash == std::string_view::npos ? path.npos : slash - start);
        if (segment.empty() || IsReservedName(segment)) ok = false;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    if (!ok) throw ArgumentError("The path is not a relative path of plain segments.", std::string(paramName));
    return path;
}

// "a/b.txt" gives "b.txt", and a path ending in a slash gives an empty view.
std::string_view FileNameAfterLastSlash(std::string_view path) noexcept {
    size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// Upper-case digits are refused, so a value has just one accepted spelling and texts can be
// compared directly. A count of 0 accepts only the empty text.
std::string_view RequireLowerHex(std::string_view text, int32_t count, std::string_view paramName) {
    // A unit outside ASCII is no hexadecimal digit, so counting bytes of an
    // all-hexadecimal text counts its code units.
    if (count < 0 || text.size() != static_cast<size_t>(count) || !AllLowerHexUnits(text))
        throw NewFormatError(paramName);
    return text;
}

std::string_view RequireDigest64(std::string_view text, std::string_view paramName) {
    return RequireLowerHex(text, 64, paramName);
}

std::string_view RequireDigest40(std::string_view text, std::string_view paramName) {
    return RequireLowerHex(text, 40, paramName);
}

bool AllDecimalDigits(std::string_view text) noexcept {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string_view ParseId32(std::string_view text, std::string_view paramName) {
    RequireLowerHex(text, 32, paramName);
    // Refuses the zero identifier, which FormatId32 refuses to write as well.
    if (text.find_first_not_of('0') == std::string_view::npos) throw NewFormatError(paramName);
    return text;
}

std::string FormatId32(const StorageId& id, std::string_view paramName) {
    if (id.IsZero()) throw NewFormatError(paramName);
    static constexpr char digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(32);
    // High half first, so byte 0x3F becomes "3f" and the digits follow the order of the bytes.
    for (uint8_t b : id.Bytes()) {
        text.push_back(digits[b >> 4]);
        text.push_back(digits[b & 0xF]);
    }
    return text;
}

std::string_view ParseTaggedId(std::string_view text, char tag, std::string_view paramName) {
    // 34 is the tag, the dash and 32 digits. The size is tested first, so the two index reads and
    // substr(2) stay within the text.
    if (text.size() != 34 || text[0] != tag || text[1] != '-') throw NewFormatError(paramName);
    ParseId32(text.substr(2), paramName);
    return text;
}

std::string_view RequireTaggedIdC(std::string_view text, std::string_view paramName) {
    return ParseTaggedId(text, 'c', paramName);
}

std::string_view RequireTaggedIdP(std::string_view text, std::string_view paramName) {
    return ParseTaggedId(text, 'p', paramName);
}

const std::optional<std::string>& RequireTaggedIdPOrAbsent(const std::optional<std::string>& text,
                                                           std::string_view paramName) {
    if (text) RequireTaggedIdP(*text, paramName);
    return text;
}

// The fixed layout is digits at 2 to 21, a dash at 22 and the identifier at 23 to 54, which makes
// 55. For number 7 the digits are nineteen zeros and a 7.
std::string_view ParseJournalName(std::string_view name, int64_t expectedNumber, std::string_view paramName) {
    if (expectedNumber < 0)
        throw ArgumentOutOfRangeError("expectedNumber", "The expected journal number may not be negative.");
    // Every unit of a journal name is ASCII, so a byte length of 55 with the
    // checks below is a length of 55 code units.
    if (name.size() != 55 || !name.starts_with(StorageVocabulary::JournalPrefix) || name[22] != '-')
        throw NewFormatError(paramName);
    std::string_view digits = name.substr(2, 20);
    // from_chars would accept a leading minus sign, so the digits are tested before it runs.
    if (!AllDecimalDigits(digits)) throw NewFormatError(paramName);
    // Twenty digits may exceed the 64-bit range; from_chars says so.
    int64_t number = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (error != std::errc{} || end != digits.data() + digits.size() || number != expectedNumber)
        throw NewFormatError(paramName);
    ParseId32(name.substr(23), paramName);
    return name;
}

// Accepts a listed name, or else a hashed name taken apart by position.
std::string_view RequireStoreName(std::string_view value, std::string_view paramName) {
    std::string_view text = StoreValueText(value);
    const auto& names = StorageVocabulary::StoreNames;
    if (std::find(names.begin(), names.end(), text) != names.end()) return text;
    const auto prefix = StorageVocabulary::HashedPrefix;
    const auto suffix = StorageVocabulary::HashedSuffix;
    // The exact length guarantees that prefix, digest and suffix do not overlap and that the
    // substr below yields 40 characters.
    if (text.size() != prefix.size() + 40 + suffix.size() || !text.starts_with(prefix) || !text.ends_with(suffix))
        throw NewNameFormatError(paramName);
    // The digest check raises the hexadecimal format error; it is replaced so that callers see one
    // error for a bad store name.
    try {
        RequireDigest40(text.substr(prefix.size(), 40), paramName);
    } catch (const ArgumentError&) {
        throw NewNameFormatError(paramName);
    }
    return text;
}

std::string_view RequireRelativeName(std::string_view value, std::string_view paramName) {
    return CheckRelativePath(StoreValueText(value), paramName);
}

// Throws for anything but a 40-digit digest, naming "digest" as the parameter and not a name of
// the caller's.
std::string HashedEntryName(std::string_view digest40) {
    RequireDigest40(digest40, "digest");
    return std::string(StorageVocabulary::HashedPrefix) + std::string(digest40) +
           std::string(StorageVocabulary::HashedSuffix);
}

std::string_view RequireExpectedName(std::string_view value, ItemKind entry, std::string_view key,
                                     std::string_view paramName) {
    std::string_view text = RequireStoreName(value, paramName);
    // Must outlive expected, which may point into it.
    std::string scratch;
    std::string_view expected;
    if (entry == ItemKind::Item4) {
        // A key that is no digest names no entry: the expectation is none.
        if (key.size() != 40 || !AllLowerHexUnits(key)) throw NewNameFormatError(paramName);
    }
    expected = ExpectedStoreName(entry, key, scratch);
    // An empty expectation is a key that fits no entry of this kind.
    if (expected.empty() || expected != text) throw NewNameFormatError(paramName);
    return text;
}

// Builds the error without throwing it; the throw stands at the call site.
ArgumentError NewFormatError(std::string_view paramName) {
    return ArgumentError("The text is not in the expected hexadecimal, identifier or journal form.",
                         std::string(paramName));
}

ArgumentError NewNameFormatError(std::string_view paramName) {
    return ArgumentError("The text is not a name of the store.", std::string(paramName));
}

} // namespace Veltor::Yarv2

#pragma once

// The checks every caller-supplied text passes before it becomes a file
// name, a path or an identifier of the store. The throwing checks answer
// their argument unchanged or raise an argument error that names the
// caller's parameter; the Is... predicates never raise. Lengths and
// positions count UTF-16 code units; every comparison is ordinal.

#include "Veltor.Mods.Yarv2/StorageValues/ItemKind.h"
#include "Veltor.Mods.Yarv2/StorageValues/StorageId.h"

#include "Veltor.Game/Support/Errors.h"

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Veltor::Yarv2 {

// Not empty, neither "." nor "..", none of the forbidden characters, no
// control character or line break; ArgumentError otherwise.
std::string_view ValidateSafeName(std::string_view text, std::string_view paramName);
// As above; an absent text is answered as absent when absence is allowed
// and is an ArgumentNullError otherwise.
const std::optional<std::string>& ValidateSafeName(const std::optional<std::string>& text, std::string_view paramName,
                                                   bool absenceAllowed);
// Stricter: also in normalisation form C and at most 255 UTF-8 bytes.
bool IsSafeName(std::string_view text) noexcept;
// An absent text is not safe. (Only an optional itself binds here, so that a
// plain text never has two overloads to choose from.)
template <typename Text>
requires std::same_as<Text, std::optional<std::string>>
bool IsSafeName(const Text& text) noexcept { return text && IsSafeName(std::string_view(*text)); }
// A safe name that ends with the marker suffix.
std::string_view RequireMarkedName(std::string_view name, std::string_view paramName);
// Segments joined by '/': none empty, none "." or "..", no '\' or NUL.
std::string_view CheckRelativePath(std::string_view path, std::string_view paramName);
// The text after the last '/', or the whole text without one.
std::string_view FileNameAfterLastSlash(std::string_view path) noexcept;
// Exactly count lower-case hexadecimal digits; the format error otherwise.
std::string_view RequireLowerHex(std::string_view text, int32_t count, std::string_view paramName);
std::string_view RequireDigest64(std::string_view text, std::string_view paramName);
std::string_view RequireDigest40(std::string_view text, std::string_view paramName);
// True when every unit is '0'..'9' (so for the empty text too).
bool AllDecimalDigits(std::string_view text) noexcept;
// 32 lower-case hexadecimal digits, not all '0'.
std::string_view ParseId32(std::string_view text, std::string_view paramName);
// The identifier's 32 lower-case digits; the format error for the zero id.
std::string FormatId32(const StorageId& id, std::string_view paramName);
// The tag, '-' and an identifier.
std::string_view ParseTaggedId(std::string_view text, char tag, std::string_view paramName);
std::string_view RequireTaggedIdC(std::string_view text, std::string_view paramName);
std::string_view RequireTaggedIdP(std::string_view text, std::string_view paramName);
const std::optional<std::string>& RequireTaggedIdPOrAbsent(const std::optional<std::string>& text,
                                                           std::string_view paramName);
// The journal prefix, the expected number in 20 digits, '-', an identifier.
// A negative expected number is an ArgumentOutOfRangeError before the name
// is looked at.
std::string_view ParseJournalName(std::string_view name, int64_t expectedNumber, std::string_view paramName);
// The text of a value given as a store or relative name: values are texts.
inline std::string_view StoreValueText(std::string_view value) noexcept { return value; }
// One of the six store names or a hashed entry name; the name format error
// otherwise.
std::string_view RequireStoreName(std::string_view value, std::string_view paramName);
// CheckRelativePath on the value's text.
std::string_view RequireRelativeName(std::string_view value, std::string_view paramName);
// The hashed-name prefix, the 40-digit digest, the hashed-name suffix.
std::string HashedEntryName(std::string_view digest40);
// A store name equal to the name that the entry and key call for.
std::string_view RequireExpectedName(std::string_view value, ItemKind entry, std::string_view key,
                                     std::string_view paramName);
// The store's two format errors (hexadecimal, identifier, tagged and
// journal texts; store names). Both are argument errors.
ArgumentError NewFormatError(std::string_view paramName);
ArgumentError NewNameFormatError(std::string_view paramName);

} // namespace Veltor::Yarv2

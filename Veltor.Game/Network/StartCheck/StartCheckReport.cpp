/*
 * Turns a start check answer into text and back, letting no invalid report come into being.
 * IsValid holds the rules; the constructor throws when they are broken, while Parse tests them
 * first and returns none. Serialize and Parse share the word table, whose positions tie each key
 * to its value. Parse takes only values that would print back exactly as given, though the entries
 * themselves may come in another order.
 */
#include "Veltor.Game/Network/StartCheck/StartCheckReport.h"

#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TextWriter.h"
#include "Veltor.Game/Network/StartCheck/RequestKey.h"
#include "Veltor.Game/Network/StartCheck/StartCheckCode.h"
#include "Veltor.Game/Network/StartCheck/StartCheckResult.h"
#include "Veltor.Game/Services/ProgressStatus.h"
#include "Veltor.Game/Support/Text/EnumText.h"
#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

#include <array>
#include <charconv>
#include <vector>

namespace Veltor {

namespace {

// The positions matter: Serialize lists its values in this order and Parse reads them by index, so
// a change here must be made in both.
constexpr std::array<std::string_view, 6> Words = {"Code", "Client", "StatusA", "StatusB", "Text", "Number"};

// The map status kind a report with a client must carry for its code; -1
// when the code takes no client.
constexpr int32_t StatusForClientCode(int32_t code) noexcept {
    // The kinds do not run in step with the codes: 12 and 13 go with 6 and 7, while 5 belongs to
    // PlayersNotReady, code 18.
    switch (static_cast<StartCheckCode>(code)) {
    case StartCheckCode::MapNotReady: return 0;
    case StartCheckCode::MapMissing: return 1;
    case StartCheckCode::MapQueued: return 2;
    case StartCheckCode::MapDownloading: return 3;
    case StartCheckCode::MapFinishing: return 4;
    case StartCheckCode::MapUnsupported: return 6;
    case StartCheckCode::MapInvalid: return 7;
    case StartCheckCode::PlayersNotReady: return 5;
    default: return -1;
    }
}

template <class E>
std::string EnumName(int32_t value) {
    return EnumText::FormatBits(FieldValueTypeOf<E>(), EnumMember::ToBits(static_cast<E>(value)));
}

// The member named exactly by the text (a combination of names is refused,
// since it does not print back as given).
template <class E>
std::optional<int32_t> ParseEnumName(std::string_view text) {
    const FieldValueType& type = FieldValueTypeOf<E>();
    uint64_t bits = 0;
    // Printing the parsed bits again and comparing refuses each spelling that the parser takes but
    // the formatter would not write.
    if (!EnumText::TryParseBits(type, text, false, bits) || EnumText::FormatBits(type, bits) != text)
        return std::nullopt;
    return static_cast<int32_t>(static_cast<std::underlying_type_t<E>>(bits));
}

// Decimal digits with an optional '-', printing back as given.
template <class I>
std::optional<I> ParseCanonical(std::string_view text) {
    I value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The comparison catches what from_chars lets through: "007" reads as 7 and "-0" as 0, and
    // neither prints back the same. A leading '+' already fails in from_chars.
    if (error != std::errc() || end != text.data() + text.size() || fmt::format("{}", value) != text)
        return std::nullopt;
    return value;
}

} // namespace

StartCheckReport::StartCheckReport(int32_t code, int32_t clientIndex, int32_t statusA, int32_t statusB,
                                   std::string text, int64_t number)
    : text_(std::move(text)), code_(code), clientIndex_(clientIndex), statusA_(statusA), statusB_(statusB),
      number_(number) {
    // Tests the members, not the parameters, because text has been moved from by now.
    if (!IsValid(code_, clientIndex_, statusA_, statusB_, text_, number_))
        throw ArgumentError(fmt::format("No valid start check report: code {}, client {}, status ({}, {}), text '{}', "
                                        "number {}.",
                                        code_, clientIndex_, statusA_, statusB_, text_, number_),
                            "report");
}

bool StartCheckReport::IsValid(int32_t code, int32_t clientIndex, int32_t statusA, int32_t statusB,
                               std::string_view text, int64_t number) noexcept {
    if (!IsDefinedStartCheckCode(code) || code == 0 || clientIndex < -1) return false;
    if (!RequestKey::IsValidName(text) || number < 1 || !ProgressStatus::IsValid(statusA, statusB)) return false;
    // Example: code 10 with client 3 needs statusA 3; with statusA 2 it is refused, as the code
    // and the map status would contradict each other.
    if (clientIndex >= 0) return StatusForClientCode(code) == statusA;
    return statusA == 0 && statusB == -1;
}

// The text and number are left out, since a result has no place for them, and the others count
// never travels in a report.
StartCheckResult StartCheckReport::ToResult() const noexcept {
    return StartCheckResult(code_, clientIndex_, statusA_, statusB_, 0);
}

std::string StartCheckReport::Serialize() const {
    const std::array<std::string, 6> values = {EnumName<StartCheckCode>(code_),
                                               fmt::format("{}", clientIndex_),
                                               EnumName<MapStatusKind>(statusA_),
                                               fmt::format("{}", statusB_),
                                               text_,
                                               fmt::format("{}", number_)};
    std::vector<TextEntry> entries;
    for (std::size_t i = 0; i < Words.size(); ++i)
        entries.emplace_back(SharedText(Words[i]), SharedText(values[i]), SharedText());
    return WriteTextNodesToString(entries);
}

// Being noexcept, it must catch what the tree parser or an allocation throws; an exception that
// got out would end the program.
std::optional<StartCheckReport> StartCheckReport::Parse(std::string_view text) noexcept {
    try {
        std::array<std::optional<std::string_view>, 6> values;
        std::vector<TextEntry> entries = ParseTextString(text, SharedText("start check report"), true);
        if (entries.size() != Words.size()) return std::nullopt;
        for (const TextEntry& entry : entries) {
            if (!entry.Key() || !entry.Node().Children().empty()) return std::nullopt;
            std::size_t i = 0;
            while (i < Words.size() && entry.Key() != Words[i]) ++i;
            // Refuses unknown and repeated keys. With exactly six entries, this means that all six
            // values are filled after the loop, which the dereferences below depend on.
            if (i == Words.size() || values[i]) return std::nullopt;
            // A view, not a copy, so entries must stay alive until the values have been read.
            values[i] = entry.Node().Value().View();
        }
        std::optional<int32_t> code = ParseEnumName<StartCheckCode>(*values[0]);
        std::optional<int32_t> client = ParseCanonical<int32_t>(*values[1]);
        std::optional<int32_t> statusA = ParseEnumName<MapStatusKind>(*values[2]);
        std::optional<int32_t> statusB = ParseCanonical<int32_t>(*values[3]);
        std::optional<int64_t> number = ParseCanonical<int64_t>(*values[5]);
        if (!code || !client || !statusA || !statusB || !number || *number < 1) return std::nullopt;
        std::string reportText(*values[4]);
        // Tested ahead of the constructor, so a bad combination ends as none without a throw.
        if (!IsValid(*code, *client, *statusA, *statusB, reportText, *number)) return std::nullopt;
        return StartCheckReport(*code, *client, *statusA, *statusB, std::move(reportText), *number);
    } catch (const std::exception&) {
        // Texts from peers: whatever fails to read is no report.
        return std::nullopt;
    }
}

} // namespace Veltor

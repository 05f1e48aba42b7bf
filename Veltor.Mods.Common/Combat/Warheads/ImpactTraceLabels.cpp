/*
 * Writes trace labels and reads them back. Parse picks the form by prefix, splits the rest at the
 * separator, checks the field count and only then converts the id. Each prefix ends in the
 * separator, so "impact effect|" does not match a label starting "impact effect created|". A
 * change to a writer's field order needs the same change in Parse.
 */
#include "Veltor.Mods.Common/Combat/Warheads/ImpactTraceLabels.h"

#include <fmt/format.h>

#include <charconv>
#include <vector>

namespace Veltor::Common {

namespace {

// Empty fields are kept: "7||idle" gives "7", "" and "idle", and an empty text gives one empty
// field. The results are views into the caller's text and must not outlive it.
std::vector<std::string_view> SplitImpactLabelFields(std::string_view rest) {
    std::vector<std::string_view> fields;
    while (true) {
        const std::size_t cut = rest.find(ImpactTraceLabels::Separator);
        // With no separator left, cut is npos and substr takes the whole remainder, so the last
        // field is stored before the return.
        fields.push_back(rest.substr(0, cut));
        if (cut == std::string_view::npos) return fields;
        rest.remove_prefix(cut + 1);
    }
}

std::optional<int64_t> ParseImpactLabelId(std::string_view text) {
    if (text.empty()) return std::nullopt;
    // from_chars would accept a leading minus, so "-5" has to be refused here. Overflow is left to
    // from_chars: 9223372036854775808 is one too large and comes back as an error.
    for (char c : text)
        if (c < '0' || c > '9') return std::nullopt;
    int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

} // namespace

std::string ImpactTraceLabels::Recorded(int64_t id, std::string_view image, std::string_view sequence) {
    // The prefix brings its own separator, so none is written before the id: id 7, image "boom"
    // and sequence "idle" give "impact effect|7|boom|idle".
    return fmt::format("{}{}{}{}{}{}", RecordedPrefix, id, Separator, image, Separator, sequence);
}

std::string ImpactTraceLabels::Attached(int64_t id, std::string_view image, std::string_view sequence) {
    return fmt::format("{}{}{}{}{}{}", AttachedPrefix, id, Separator, image, Separator, sequence);
}

std::string ImpactTraceLabels::Sound(int64_t id, std::string_view sound, bool playing, bool flagged) {
    return fmt::format("{}{}{}{}{}{}{}{}", SoundPrefix, id, Separator, sound, Separator,
                       playing ? PlayingText : SilentText, Separator, flagged ? FlaggedText : UnflaggedText);
}

std::optional<ImpactTraceLabels::Parsed> ImpactTraceLabels::Parse(std::string_view label) {
    Parsed parsed;
    // Id, image and sequence make three fields; a sound label has four: id, sound, playing state
    // and flag.
    std::size_t fieldCount = 3;
    if (label.starts_with(RecordedPrefix)) {
        parsed.LabelForm = Form::Recorded;
        label.remove_prefix(RecordedPrefix.size());
    } else if (label.starts_with(AttachedPrefix)) {
        parsed.LabelForm = Form::Attached;
        label.remove_prefix(AttachedPrefix.size());
    } else if (label.starts_with(SoundPrefix)) {
        parsed.LabelForm = Form::Sound;
        label.remove_prefix(SoundPrefix.size());
        fieldCount = 4;
    } else {
        return std::nullopt;
    }
    const std::vector<std::string_view> fields = SplitImpactLabelFields(label);
    // A separator inside a name shows up here: "7|a|b|idle" splits into four fields where a sprite
    // label needs three. This check also makes the indexing below valid.
    if (fields.size() != fieldCount) return std::nullopt;
    const std::optional<int64_t> id = ParseImpactLabelId(fields[0]);
    if (!id) return std::nullopt;
    parsed.Id = *id;
    // Copied into a string, so the result does not depend on the label's storage.
    parsed.First = std::string(fields[1]);
    if (parsed.LabelForm == Form::Sound) {
        parsed.Playing = fields[2] == PlayingText;
        parsed.Flagged = fields[3] == FlaggedText;
    } else {
        parsed.Second = std::string(fields[2]);
    }
    return parsed;
}

} // namespace Veltor::Common

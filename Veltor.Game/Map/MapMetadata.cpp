/*
 * Copies map records and derives their translations and two rule objects from custom-content
 * sections. SetCustomContent first stores the sections, then reads them back from the record to
 * build the derived values. Files named in a section are read through the map entry, while base
 * rules, language and object creation come from the entry's content. Without content, translations
 * can still be built but both rule objects stay null.
 */
#include "Veltor.Game/Map/MapMetadata.h"

#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/LocalizedTextBundle.h"
#include "Veltor.Game/DataTree/StringPool.h"
#include "Veltor.Game/DataTree/TextMerge.h"
#include "Veltor.Game/Map/MapEntry.h"
#include "Veltor.Game/Map/MapPlayerSet.h"
#include "Veltor.Game/Support/Crypto/Base64.h"
#include "Veltor.Game/Support/Text/InvariantText.h"
#include "Veltor.Game/Support/Types/Object.h"

namespace Veltor {

namespace {

// Strips spaces and tabs only. For blank text, start reaches end in the first loop, so the result
// is empty.
std::string Trimmed(std::string_view text) {
    std::size_t start = 0, end = text.size();
    while (start < end && (text[start] == ' ' || text[start] == '\t')) ++start;
    while (end > start && (text[end - 1] == ' ' || text[end - 1] == '\t')) --end;
    return std::string(text.substr(start, end - start));
}

std::vector<std::string> NamesOf(std::string_view text) {
    std::vector<std::string> names;
    for (std::string_view piece : InvariantText::SplitAtCommas(text, false)) {
        std::string name = Trimmed(piece);
        // Blank pieces are dropped after trimming, so "a, ,b" gives just "a" and "b".
        if (!name.empty()) names.push_back(std::move(name));
    }
    return names;
}

} // namespace

MapMetadata::MapMetadata(int32_t gridType) : GridType(gridType) {}

// Written by hand because std::atomic cannot be copied. A new field must be added to this list
// too, or clones silently get its default. Shared pointers are shared with the source, and the
// status is a snapshot: a later SetStatus on the source does not reach the clone.
MapMetadata::MapMetadata(const MapMetadata& other)
    : Title(other.Title), Categories(other.Categories), Author(other.Author), TerrainSetId(other.TerrainSetId),
      Players(other.Players), SpawnCells(other.SpawnCells), PreviewImage(other.PreviewImage), Sections(other.Sections),
      Format(other.Format), PlayablePlayers(other.PlayablePlayers), GridType(other.GridType), Bounds(other.Bounds),
      Classification(other.Classification), Flags(other.Flags), PlatformValue(other.PlatformValue),
      status_(other.status_.load()), translations_(other.translations_), ruleObjectA_(other.ruleObjectA_),
      ruleObjectB_(other.ruleObjectB_) {}

const std::shared_ptr<const std::vector<PackedCell>>& MapMetadata::EmptySpawnCells() {
    static const std::shared_ptr<const std::vector<PackedCell>> empty =
        std::make_shared<const std::vector<PackedCell>>();
    return empty;
}

void MapMetadata::SetCustomContent(const MapEntry& entry, const OrderedMap<std::string, TextNode>& sections,
                                   const std::vector<std::vector<TextEntry>>* baseRuleFiles) {
    for (int32_t i = 0; i < SectionCount; ++i) {
        const TextNode* node = sections.Find(std::string(SectionNames[static_cast<std::size_t>(i)]));
        // A section missing from the dictionary clears its slot, so nothing from earlier content
        // survives.
        Sections[static_cast<std::size_t>(i)] = node != nullptr ? std::optional<TextNode>(*node) : std::nullopt;
    }
    const MapEntryContent* content = entry.Content();

    translations_.reset();
    if (const std::optional<TextNode>& section = Sections[7]) {
        std::string text;
        for (const TextEntry& child : section->Children())
            if (child.Key().View() == TranslationTextKey) {
                // Decoded pieces are joined in entry order with no separator, so each must bring
                // its own line ends.
                const std::vector<uint8_t> bytes = Base64Decode(child.Node().Value().View());
                text.append(bytes.begin(), bytes.end());
            }
        const std::vector<std::string> files = NamesOf(section->Value().View());
        translations_ = std::make_shared<const LocalizedTextBundle>(content != nullptr ? content->Language() : "en",
                                                                    files, entry, text);
    }

    // Cleared before anything below can return or throw, so the record never pairs new sections
    // with old rule objects.
    ruleObjectA_.reset();
    ruleObjectB_.reset();
    if (content == nullptr) return;
    using Which = MapEntryContent::RuleObject;
    // A section that is present but empty still takes this branch: the base rules alone are
    // merged, and the default objects are not used.
    if (const std::optional<TextNode>& rules = Sections[0]) {
        std::vector<std::vector<TextEntry>> lists =
            baseRuleFiles != nullptr ? *baseRuleFiles : content->BaseRuleFiles();
        StringPool pool;
        for (const std::string& file : NamesOf(rules->Value().View())) {
            std::unique_ptr<Stream> stream = entry.Open(file);
            lists.push_back(ParseTextStream(*stream, SharedText(file), true, &pool));
        }
        // Inline rules go last, after the named files. With two base lists, the value "a, b" and
        // inline children, five lists are merged: base, base, a, b, inline.
        if (!rules->Children().empty()) lists.emplace_back(rules->Children().begin(), rules->Children().end());
        std::vector<const std::vector<TextEntry>*> sources;
        // Pointers are taken only once the lists are complete, since a further push_back could
        // reallocate and leave them dangling.
        for (const std::vector<TextEntry>& list : lists) sources.push_back(&list);
        const std::vector<TextEntry> merged =
            MergeTextNodeLists(std::span<const std::vector<TextEntry>* const>(sources));
        ruleObjectA_ = content->MakeRuleObject(Which::A, merged);
        ruleObjectB_ = content->MakeRuleObject(Which::B, merged);
    } else {
        ruleObjectA_ = content->DefaultRuleObject(Which::A);
        ruleObjectB_ = content->DefaultRuleObject(Which::B);
    }
}

} // namespace Veltor

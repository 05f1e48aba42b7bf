/*
 * Reads a record's three parts from one node, each through its own static loader. StaticType ties
 * each field to its loader by name, and both list loaders share LoadList.
 */
#include "Veltor.Mods.Common/Data/SectionedRecord.h"

#include "Veltor.Game/DataTree/FieldOptions.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor::Common {

namespace {

// List is the whole container type, such as std::vector<int32_t>, and selects the parser. The key
// is also passed on as the field name.
template <class List>
List LoadList(const TextNode& node, std::string_view key) {
    const TextEntry* entry = node.EntryWithKey(key);
    // A missing entry gives an empty list without calling the parser.
    if (entry == nullptr) return {};
    const SharedText& text = entry->Node().Value();
    // An entry without a value is passed as nullopt, which keeps it distinct from an empty text.
    return TypedObjectLoader::ParseFieldValueAs<List>(
        key, text.HasValue() ? std::optional<std::string_view>(text.View()) : std::nullopt);
}

} // namespace

OrderedMap<std::string, SectionedRecord::SectionEntryRecord> SectionedRecord::LoadSections(const TextNode& node) {
    OrderedMap<std::string, SectionEntryRecord> sections;
    const TextEntry* entry = node.EntryWithKey(SectionsKey);
    if (entry == nullptr) return sections;
    // The child's key becomes the section name, and its node fills a new SectionEntryRecord
    // through the fields described below.
    for (const TextEntry& child : entry->Node().Children())
        sections.Add(std::string(child.Key().View()), TypedObjectLoader::LoadNew<SectionEntryRecord>(child.Node()));
    return sections;
}

std::vector<int32_t> SectionedRecord::LoadListA(const TextNode& node) {
    return LoadList<std::vector<int32_t>>(node, NumbersKey);
}

std::vector<std::string> SectionedRecord::LoadListB(const TextNode& node) {
    return LoadList<std::vector<std::string>>(node, NamesKey);
}

const TypeInfo& SectionedRecord::SectionEntryRecord::StaticType() {
    using E = SectionEntryRecord;
    static const TypeInfo& info =
        TypeInfo::Describe<E>("SectionEntryRecord").Field("Values", &E::Values).Field("Tags", &E::Tags);
    return info;
}

const TypeInfo& SectionedRecord::StaticType() {
    using R = SectionedRecord;
    // The text in each CustomLoader must match a Loader name below: "LoadListA" fills Numbers and
    // "LoadListB" fills Names.
    static const TypeInfo& info =
        TypeInfo::Describe<R>("SectionedRecord")
            .Field(std::string(SectionsKey), &R::Sections, FieldOptions::CustomLoader("LoadSections"))
            .Field(std::string(NumbersKey), &R::Numbers, FieldOptions::CustomLoader("LoadListA"))
            .Field(std::string(NamesKey), &R::Names, FieldOptions::CustomLoader("LoadListB"))
            .Loader("LoadSections", &R::LoadSections)
            .Loader("LoadListA", &R::LoadListA)
            .Loader("LoadListB", &R::LoadListB)
            .Creatable();
    return info;
}

} // namespace Veltor::Common

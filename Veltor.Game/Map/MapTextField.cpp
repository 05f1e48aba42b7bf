/*
 * Carries the top-level keys of a map's text part into GridMap members and back. Each binding
 * resolves its member once, at construction, to a field or a property and to one of three kinds;
 * loading and saving both switch on that kind. Entry lists and nodes move whole through Store and
 * Read, while plain values pass through text, parsed by the typed loader and formatted by the
 * typed saver.
 */
#include "Veltor.Game/Map/MapTextField.h"

#include "Veltor.Game/DataTree/LocatedContentError.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Game/DataTree/TypedObjectSaver.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/TextEntryList.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <fmt/format.h>

#include <any>
#include <typeindex>
#include <vector>

namespace Veltor {

namespace {

// Compares exact types, so whatever is neither of the two tree types is handled as a value with a
// text form.
uint8_t KindOf(const FieldValueType& type) {
    if (type.CppType == typeid(TextEntryList)) return MapTextField::EntryListKind;
    if (type.CppType == typeid(std::optional<TextNode>)) return MapTextField::NodeKind;
    return MapTextField::ValueKind;
}

// V has to be the member's own type. Callers ensure that by choosing V from the kind, which KindOf
// derived from that type.
template <class V>
void Store(const MapTextField& binding, GridMap& map, V value) {
    if (binding.Field() != nullptr)
        binding.Field()->Get<V>(map) = std::move(value);
    else
        binding.Property()->SetValue(map, &value);
}

template <class V>
V Read(const MapTextField& binding, const GridMap& map) {
    if (binding.Field() != nullptr) return binding.Field()->Get<V>(map);
    V value{};
    binding.Property()->GetValue(map, &value);
    return value;
}

std::string FormatMember(const MapTextField& binding, const GridMap& map) {
    if (binding.Field() != nullptr)
        return TypedObjectSaver::FormatValueAsText(binding.Field()->ValueType(), binding.Field()->Address(map));
    const FieldValueType& type = binding.Property()->ValueType();
    if (type.NewBox == nullptr)
        throw NotSupportedError(
            fmt::format("Property '{}' of type '{}' cannot be read as a value.", binding.MemberName(), type.Name));
    // A property offers no address to format from, so its getter fills this box instead. The box
    // must outlive value, which points into it.
    std::any box = type.NewBox();
    void* value = type.BoxAddress(box);
    binding.Property()->GetValue(map, value);
    return TypedObjectSaver::FormatValueAsText(type, value);
}

} // namespace

// memberName_ falls back to key_, not to the moved-from parameter, which works because key_ is
// declared, and so initialized, first.
MapTextField::MapTextField(std::string key, std::optional<std::string> memberName, bool required,
                           std::optional<std::string> defaultText)
    : key_(std::move(key)), memberName_(memberName ? std::move(*memberName) : key_),
      defaultText_(std::move(defaultText)), required_(required) {
    const TypeInfo& type = GridMap::StaticType();
    // After this exactly one of field_ and property_ is set, which lets the helpers above test the
    // field alone.
    if ((field_ = type.FindField(memberName_)) != nullptr) {
        kind_ = KindOf(field_->ValueType());
    } else if ((property_ = type.FindProperty(memberName_)) != nullptr) {
        kind_ = KindOf(property_->ValueType());
    } else {
        throw ArgumentError(fmt::format("GridMap has no field or property '{}'.", memberName_), "memberName");
    }
}

void MapTextField::LoadInto(GridMap& map, const TextNode& root) const {
    const TextEntry* entry = root.EntryWithKey(key_);
    if (entry == nullptr) {
        if (required_) throw ContentError(fmt::format("The map's text part lacks the required key '{}'.", key_));
        return;
    }
    switch (kind_) {
    case EntryListKind: return Store(*this, map, TextEntryList(entry->Node().ChildArray()));
    case NodeKind: return Store(*this, map, std::optional<TextNode>(entry->Node()));
    default: break;
    }
    try {
        TypedObjectLoader::LoadMemberFromText(map, memberName_, entry->Node().Value().View());
    } catch (const LocatedContentError&) {
        // Handlers are tried in order, so this one must stay ahead of the general one to let an
        // error that already has a location out unwrapped.
        throw;
    } catch (const Error& error) {
        // Only format and content errors get the entry's location added; other kinds leave
        // unchanged.
        if (!dynamic_cast<const FormatError*>(&error) && !dynamic_cast<const ContentError*>(&error)) throw;
        // A value the map's author wrote: say where.
        if (!entry->Location().Name) throw;
        throw LocatedContentError(error.what(), entry->Location().ToString());
    }
}

void MapTextField::SaveFrom(const GridMap& map, std::vector<TextEntry>& entries) const {
    switch (kind_) {
    case NodeKind: {
        const auto node = Read<std::optional<TextNode>>(*this, map);
        // A required but absent node is still written, as an empty one, because LoadInto rejects a
        // text part without the key.
        if (!required_ && (!node || (!node->Value() && node->Children().empty()))) return;
        entries.emplace_back(SharedText(key_), node.value_or(TextNode()), SharedText());
        return;
    }
    case EntryListKind: {
        const auto list = Read<TextEntryList>(*this, map);
        if (!required_ && list.Empty()) return;
        entries.emplace_back(SharedText(key_), TextNode(SharedText(), list.Shared()), SharedText());
        return;
    }
    default: {
        std::string text = FormatMember(*this, map);
        // The comparison is between texts: KeepPreview is left out when it formats as "False". An
        // optional value without default text is written every time.
        if (!required_ && defaultText_ && text == *defaultText_) return;
        entries.emplace_back(SharedText(key_), SharedText(std::move(text)), SharedText());
    }
    }
}

std::span<const MapTextField> MapTextField::Table() {
    static const std::vector<MapTextField> table = [] {
        // Entries run in load order: nine required keys named like their members, KeepPreview, the
        // two entry lists, then Section1 to Section8, 9 + 1 + 2 + 8 = 20.
        std::vector<MapTextField> t;
        for (const char* key : {"HeaderText", "Title", "SecondaryText", "TileSetId", "Tags", "FormatVersion", "Bounds",
                                "HeaderNumber", "Size"})
            t.emplace_back(key, std::nullopt, true, std::nullopt);
        t.emplace_back("KeepPreview", std::nullopt, false, "False");
        t.emplace_back(PlayersKey, "FirstEntryList", true, std::nullopt);
        t.emplace_back(EntitiesKey, "EntityEntries", true, std::nullopt);
        for (int i = 1; i <= 8; ++i)
            t.emplace_back(fmt::format("Section{}", i), fmt::format("SectionNode{}", i), false, std::nullopt);
        return t;
    }();
    return table;
}

} // namespace Veltor

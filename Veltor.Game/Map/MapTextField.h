#pragma once

// One binding between a top-level key of a map's text part and a member of
// GridMap, and the table of all twenty in the order loading runs them.
// Members are found by name in GridMap's type description, fields first,
// then properties.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Veltor {

class FieldInfo;
class GridMap;
class PropertyInfo;
class TextEntry;
class TextNode;

class MapTextField {
public:
    // What the member holds.
    static constexpr uint8_t ValueKind = 0;     // a value parsed from the key's value text
    static constexpr uint8_t EntryListKind = 1; // a TextEntryList: the key's child entries
    static constexpr uint8_t NodeKind = 2;      // an optional TextNode: the key's node itself

    // memberName defaults to the key. ArgumentError ("memberName") when
    // GridMap has no field or property of that name.
    MapTextField(std::string key, std::optional<std::string> memberName, bool required,
                 std::optional<std::string> defaultText);

    const std::string& Key() const noexcept { return key_; }
    const std::string& MemberName() const noexcept { return memberName_; }
    // Null when the member is a property.
    const FieldInfo* Field() const noexcept { return field_; }
    // Null when the member is a field.
    const PropertyInfo* Property() const noexcept { return property_; }
    // The text of the default value of an optional member.
    const std::optional<std::string>& DefaultText() const noexcept { return defaultText_; }
    uint8_t Kind() const noexcept { return kind_; }
    bool Required() const noexcept { return required_; }

    // Sets the member from the root's child of this key. A missing key is a
    // ContentError naming it when the binding is required, and leaves the
    // member alone otherwise.
    void LoadInto(GridMap& map, const TextNode& root) const;

    // Appends the member's top-level entry, unless the binding is optional
    // and the member holds nothing worth writing: an absent node or one
    // without value text and children, an empty entry list, or a value whose
    // text is DefaultText.
    void SaveFrom(const GridMap& map, std::vector<TextEntry>& entries) const;

    // The twenty bindings, in load order.
    static std::span<const MapTextField> Table();

    // The keys of the two entry lists, which the loader reads again.
    static constexpr const char* PlayersKey = "Players";
    static constexpr const char* EntitiesKey = "Entities";

private:
    std::string key_;
    std::string memberName_;
    const FieldInfo* field_ = nullptr;
    const PropertyInfo* property_ = nullptr;
    std::optional<std::string> defaultText_;
    uint8_t kind_ = ValueKind;
    bool required_ = false;
};

} // namespace Veltor

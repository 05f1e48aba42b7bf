#pragma once

// Typed objects to data-tree text: the other half of TypedObjectLoader, over
// the same field tables. Whatever these write reads back through the loader
// into an equal object.
//
// Every entry written is a leaf (a key and a value text); a nested value is
// written through its own text form as one value text.

#include "Veltor.Game/DataTree/SerializedField.h"
#include "Veltor.Game/Support/Types/FieldValueType.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {

class FieldInfo;
class Object;
class TextEntry;
class TextNode;
class TypeInfo;

class TypedObjectSaver {
public:
    // Between the elements of a list, set or flag set; the loader splits at
    // the comma and trims the rest.
    static constexpr std::string_view ListSeparator = ", ";
    // Between the key and the value of a dictionary item, and after each
    // item. No line feed: a dictionary written as one value text must stay
    // on the line the text writer gives it.
    static constexpr std::string_view KeyValueSeparator = ": ";
    static constexpr std::string_view ItemEnd = ";";

    // The rows of the type's field table that saving writes: all of them
    // with includeAll, otherwise those of public fields and those whose
    // options were declared (are not FieldOptions::Default()). The rows live
    // as long as the process.
    static std::vector<const SerializedField*> SerializableFields(const TypeInfo& type, bool includeAll);

    // The whole object: one child entry per field, except that fields taking
    // the node's own value give the node's value (the last such field wins)
    // and dictionary-from-children fields give one entry per item.
    // InvalidCastError for a dictionary-from-children field that is not a
    // dictionary.
    static TextNode SaveObjectNode(const Object& object, bool includeAll);

    // The entry of that key with SaveObjectNode's node, appended to the text
    // at that depth as the text writer writes it (AppendTextLine), without
    // building the node: for text written often, such as a lobby's. Children
    // whose keys are among omittedKeys are left out.
    static void AppendObjectText(std::string& text, const Object& object, bool includeAll, std::string_view key,
                                 int32_t depth, std::span<const std::string_view> omittedKeys = {});

    // Only the fields whose text differs from the same field of the
    // reference, each as a plain entry under its key name.
    // InvalidOperationError when the two are of different classes.
    static TextNode SaveChangedFields(const Object& object, const Object& reference, bool includeAll);

    // One field (of the class or a base) by name, keyed by that name even
    // when the field declares another key. ArgumentError when there is no
    // such field.
    static TextEntry SaveFieldNode(const Object& object, std::string_view fieldName);

    // The text of a value: lists, sets and flag sets joined with
    // ListSeparator, dictionaries as key, KeyValueSeparator, value and
    // ItemEnd per item, an absent optional as the empty text, dates in
    // InvariantText::DateTimeFormat, enumerations by member name, numbers
    // culture-independent and shortest, and other types through their
    // ToString().
    static std::string FormatValueAsText(const FieldValueType& type, const void* value);
    template <class T>
    static std::string FormatValueAsText(const T& value) {
        return FormatValueAsText(FieldValueTypeOf<T>(), &value);
    }

    static std::string FormatFieldAsText(const Object& object, const FieldInfo& field);
};

} // namespace Veltor

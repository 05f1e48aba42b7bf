/*
 * Turns a described object's fields back into data-tree text, using the same field tables that
 * loading uses. One route builds a node of entries, the other appends finished lines to a string
 * without building entries; both choose rows with IsSaved and treat dictionary and node-value rows
 * alike. All values end in FormatValueAsText, which calls itself for the elements of containers.
 * Nothing is kept between calls apart from the field tables cached by the loader.
 */
#include "Veltor.Game/DataTree/TypedObjectSaver.h"

#include "Veltor.Game/DataTree/FlagExpression.h"
#include "Veltor.Game/DataTree/FlagValueExpression.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/DataTree/TextWriter.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Game/Support/Text/EnumText.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Text/InvariantText.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <typeindex>

namespace Veltor {

namespace {

// An unchecked cast: the caller must have established from type.Kind or type.CppType that the
// value really is a T.
template <class T>
const T& As(const void* value) {
    return *static_cast<const T*>(value);
}

// The separator goes before each piece but the first, so a list has none at its end. The flag is
// needed because an empty first piece leaves the text empty and could not be told from no piece at
// all.
void AppendJoined(std::string& text, bool& first, const std::string& piece) {
    if (!first) text += TypedObjectSaver::ListSeparator;
    text += piece;
    first = false;
}

// An expression is written as the text it was compiled from; none as an
// empty text, which reads back as none.
template <class E>
std::string ExpressionText(const std::shared_ptr<const E>& expression) {
    return expression == nullptr ? std::string() : expression->Text();
}

TextEntry LeafEntry(std::string key, std::string value) {
    return TextEntry(SharedText(std::move(key)), SharedText(std::move(value)), SharedText());
}

// Without includeAll, public fields pass regardless of their options. A non-public one needs
// options of its own, other than the default ones, with Serialize set.
bool IsSaved(const SerializedField& row, bool includeAll) {
    return includeAll || row.Field->IsPublic() || (row.Options->Serialize && row.Options != FieldOptions::Default());
}

// Has to run before type.Entries is used on the field, since only a map can be walked as key and
// value pairs.
void RequireDictionary(const Object& object, const FieldInfo& field) {
    const FieldValueType& type = field.ValueType();
    if (type.Kind != ValueKind::Map)
        throw InvalidCastError(fmt::format("Field '{}' of {} is stored as child entries but holds {}, not a "
                                           "dictionary.",
                                           field.Name(), object.Type().Name(), type.Name));
}

} // namespace

std::vector<const SerializedField*> TypedObjectSaver::SerializableFields(const TypeInfo& type, bool includeAll) {
    // The returned pointers outlive this local shared_ptr because the cache keeps each table for
    // the life of the process.
    std::shared_ptr<const TypedObjectLoader::FieldTable> table = TypedObjectLoader::FieldTableOf(type);
    std::vector<const SerializedField*> rows;
    for (const SerializedField& row : *table)
        if (IsSaved(row, includeAll)) rows.push_back(&row);
    return rows;
}

// Children follow the order of the field table, with a dictionary's entries placed where its row
// stands. If several rows write the node's own value, the last one wins.
TextNode TypedObjectSaver::SaveObjectNode(const Object& object, bool includeAll) {
    SharedText value;
    std::vector<TextEntry> entries;
    for (const SerializedField* row : SerializableFields(object.Type(), includeAll)) {
        const FieldInfo& field = *row->Field;
        if (row->Options->DictionaryFromChildren) {
            RequireDictionary(object, field);
            const FieldValueType& type = field.ValueType();
            // Each pair becomes a child of its own, without the field's key: a map of a to 1 and b
            // to 2 gives the children "a: 1" and "b: 2".
            for (const auto& [key, item] : type.Entries(field.Address(object)))
                entries.push_back(LeafEntry(FormatValueAsText(*type.Key, key), FormatValueAsText(*type.Element, item)));
        } else if (row->Options->FromNodeValue) {
            value = SharedText(FormatFieldAsText(object, field));
        } else {
            entries.push_back(LeafEntry(row->KeyName, FormatFieldAsText(object, field)));
        }
    }
    return TextNode(std::move(value), std::move(entries));
}

// Walks the table twice, first for the head line's value and then for the children. The order of
// the children matches SaveObjectNode, apart from the keys left out.
void TypedObjectSaver::AppendObjectText(std::string& text, const Object& object, bool includeAll, std::string_view key,
                                        int32_t depth, std::span<const std::string_view> omittedKeys) {
    std::shared_ptr<const TypedObjectLoader::FieldTable> table = TypedObjectLoader::FieldTableOf(object.Type());
    // The head line carries the node's value, so that value comes first;
    // a field that cannot be written refuses before anything is written, as
    // in SaveObjectNode.
    std::string value;
    // omittedKeys is not consulted in this pass, so it cannot remove the node's own value.
    for (const SerializedField& row : *table) {
        if (!IsSaved(row, includeAll)) continue;
        if (row.Options->DictionaryFromChildren)
            RequireDictionary(object, *row.Field);
        else if (row.Options->FromNodeValue)
            value = FormatFieldAsText(object, *row.Field);
    }
    AppendTextLine(text, depth, key, value);
    // Compares with both the key names of rows and the formatted keys of dictionary items, so one
    // omitted key can drop either kind of child.
    auto omitted = [&](std::string_view childKey) {
        return std::find(omittedKeys.begin(), omittedKeys.end(), childKey) != omittedKeys.end();
    };
    for (const SerializedField& row : *table) {
        if (!IsSaved(row, includeAll)) continue;
        const FieldInfo& field = *row.Field;
        if (row.Options->DictionaryFromChildren) {
            const FieldValueType& type = field.ValueType();
            // Children stand one level below the head: with depth 2 the head line is at 2 and
            // these lines are at 3. The kind of the field was already checked in the first pass.
            for (const auto& [itemKey, item] : type.Entries(field.Address(object))) {
                const std::string itemText = FormatValueAsText(*type.Key, itemKey);
                if (!omitted(itemText))
                    AppendTextLine(text, depth + 1, itemText, FormatValueAsText(*type.Element, item));
            }
        } else if (!row.Options->FromNodeValue && !omitted(row.KeyName)) {
            AppendTextLine(text, depth + 1, row.KeyName, FormatFieldAsText(object, field));
        }
    }
}

TextNode TypedObjectSaver::SaveChangedFields(const Object& object, const Object& reference, bool includeAll) {
    // Types are compared by the address of their TypeInfo, so a base and a derived class count as
    // different. The rows below are applied to both objects, which needs one common type.
    if (&object.Type() != &reference.Type())
        throw InvalidOperationError(
            fmt::format("Cannot compare the fields of a {} with those of a {}: the types differ.", object.Type().Name(),
                        reference.Type().Name()));
    std::vector<TextEntry> entries;
    for (const SerializedField* row : SerializableFields(object.Type(), includeAll)) {
        // Fields are compared by their text, not their values: two values that are written alike
        // count as unchanged. The text is moved into the entry only after the comparison.
        std::string text = FormatFieldAsText(object, *row->Field);
        if (text != FormatFieldAsText(reference, *row->Field))
            entries.push_back(LeafEntry(row->KeyName, std::move(text)));
    }
    return TextNode(SharedText(), std::move(entries));
}

// Looks the field up by its own name and uses that name as the entry's key. The field table is not
// involved, so neither IsSaved nor a row's KeyName plays a part.
TextEntry TypedObjectSaver::SaveFieldNode(const Object& object, std::string_view fieldName) {
    const FieldInfo* field = object.Type().FindField(fieldName);
    if (field == nullptr)
        throw ArgumentError(fmt::format("{} has no field named '{}'.", object.Type().Name(), fieldName), "fieldName");
    return LeafEntry(std::string(fieldName), FormatFieldAsText(object, *field));
}

std::string TypedObjectSaver::FormatFieldAsText(const Object& object, const FieldInfo& field) {
    return FormatValueAsText(field.ValueType(), field.Address(object));
}

std::string TypedObjectSaver::FormatValueAsText(const FieldValueType& type, const void* value) {
    // Null gives an empty text. The Optional case below relies on this when Get returns no value
    // to point at.
    if (value == nullptr) return {};
    std::string text;
    bool first = true;
    switch (type.Kind) {
    case ValueKind::FlagSet:
        for (const std::string& name : type.Names(value)) AppendJoined(text, first, name);
        return text;
    case ValueKind::Vector:
        // A vector of bool packs its elements into bits, so there is no element address for
        // AtConst to return; its flags are read by value instead.
        if (type.AtConst == nullptr) { // std::vector<bool>
            for (bool flag : As<std::vector<bool>>(value)) AppendJoined(text, first, FormatValueAsText(flag));
            return text;
        }
        for (std::size_t i = 0, n = type.Count(value); i < n; ++i)
            AppendJoined(text, first, FormatValueAsText(*type.Element, type.AtConst(value, i)));
        return text;
    case ValueKind::Set:
        for (const void* element : type.Elements(value))
            AppendJoined(text, first, FormatValueAsText(*type.Element, element));
        return text;
    case ValueKind::Map:
        // Unlike the joined lists above, each pair is closed by ItemEnd, the last one included.
        // Two pairs therefore give key, separator, value, end, and the same again.
        for (const auto& [key, item] : type.Entries(value)) {
            text += FormatValueAsText(*type.Key, key);
            text += KeyValueSeparator;
            text += FormatValueAsText(*type.Element, item);
            text += ItemEnd;
        }
        return text;
    case ValueKind::Optional: return FormatValueAsText(*type.Element, type.Get(value));
    case ValueKind::Enum: return EnumText::FormatBits(type, type.GetEnumBits(value));
    case ValueKind::Bool: return As<bool>(value) ? "True" : "False";
    // fmt writes the 8-bit integer types as numbers, not characters: an int8_t of 65 gives "65"
    // and not "A".
    case ValueKind::Int8: return fmt::format("{}", As<int8_t>(value));
    case ValueKind::UInt8: return fmt::format("{}", As<uint8_t>(value));
    case ValueKind::Int16: return fmt::format("{}", As<int16_t>(value));
    case ValueKind::UInt16: return fmt::format("{}", As<uint16_t>(value));
    case ValueKind::Int32: return fmt::format("{}", As<int32_t>(value));
    case ValueKind::UInt32: return fmt::format("{}", As<uint32_t>(value));
    case ValueKind::Int64: return fmt::format("{}", As<int64_t>(value));
    case ValueKind::UInt64: return fmt::format("{}", As<uint64_t>(value));
    case ValueKind::Float: return InvariantText::ToText(As<float>(value));
    case ValueKind::Double: return InvariantText::ToText(As<double>(value));
    case ValueKind::String: return As<std::string>(value);
    default: break;
    }
    // Types without a case in the switch are recognised by their exact C++ type, which is what
    // makes the casts below valid. These tests come before ToText and so take precedence over it.
    if (type.CppType == std::type_index(typeid(std::chrono::sys_seconds)))
        return InvariantText::FormatDateTime(As<std::chrono::sys_seconds>(value));
    if (type.CppType == std::type_index(typeid(std::shared_ptr<const FlagExpression>)))
        return ExpressionText(As<std::shared_ptr<const FlagExpression>>(value));
    if (type.CppType == std::type_index(typeid(std::shared_ptr<const FlagValueExpression>)))
        return ExpressionText(As<std::shared_ptr<const FlagValueExpression>>(value));
    // The last resort for a value is its type's own ToText. Where there is none, the result is the
    // type's name and does not depend on the value.
    if (type.ToText != nullptr) return type.ToText(value);
    return type.Name;
}

} // namespace Veltor

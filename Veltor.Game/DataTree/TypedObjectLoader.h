#pragma once

// Typed objects from data-tree text. A class lists its loadable fields in its
// TypeInfo (with FieldOptions); loading walks the class's field table over
// one node and converts each key's child node into the field's type, writing
// the result straight into the field.
//
// Conversions are table-driven: TypeParsers maps an exact value type to its
// parse function, GenericParsers a generic family (optionals, sets, maps,
// flag sets) to one. Vectors of other element types are read as comma
// lists, element by element; anything else through the type's own Parse,
// or not at all (UnknownFieldAction).
//
// Text syntax of content values: numbers are culture-independent; composite
// values are comma-separated lists of their components; a WorldLength is
// cells, the letter c and units (1c512); a float written with a percent
// sign is multiplied by 0.01.

#include "Veltor.Game/DataTree/FieldParseRequest.h"
#include "Veltor.Game/DataTree/SerializedField.h"
#include "Veltor.Game/Support/Types/FieldValueType.h"
#include "Veltor.Game/Support/Values/KeyedMemoCache.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace Veltor {

class Error;
class TextNode;

// A converted value of any type, or empty: what the replaceable handlers hand
// back to a conversion.
using FieldValue = std::any;

// (value text or absent, target type, field name) -> the value to use
// instead; an empty FieldValue gives the type's default value.
using InvalidValueHandler =
    std::function<FieldValue(std::optional<std::string_view> text, const FieldValueType& type, std::string_view name)>;
// (text, type name): a key that names no member, or a value of a type that
// has no conversion from text. When it returns, the value is the default.
using UnknownFieldHandler = std::function<void(std::string_view text, std::string_view typeName)>;
// (the row of the field, the field in the object being loaded, the error its
// conversion raised): lets a caller recover one field (say, restore its
// default) and have loading go on with the next. Rethrowing stops loading.
using FieldFailureHandler = std::function<void(const SerializedField& row, void* value, const Error& error)>;

class TypedObjectLoader {
public:
    using FieldTable = std::vector<SerializedField>;
    using FieldTableCache = KeyedMemoCache<const TypeInfo*, std::shared_ptr<const FieldTable>>;

    // The tables, built on first use and never changed.

    // Per class, its field table (BuildFieldTable); a table is never dropped,
    // so its rows stay valid for the life of the process.
    static FieldTableCache& FieldTables();
    static std::shared_ptr<const FieldTable> FieldTableOf(const TypeInfo& type) { return FieldTables().Get(&type); }
    static const OrderedMap<std::type_index, FieldParser>& TypeParsers();
    static const OrderedMap<ValueKind, FieldParser>& GenericParsers();

    // The replaceable handlers. Setting an empty function restores the
    // default; the previous handler is returned. The default
    // InvalidValueAction raises a ContentError naming the text, the field
    // and the type; the default UnknownFieldAction a NotSupportedError naming
    // the text and the type.
    static InvalidValueHandler InvalidValueAction();
    static InvalidValueHandler SetInvalidValueAction(InvalidValueHandler handler);
    static UnknownFieldHandler UnknownFieldAction();
    static UnknownFieldHandler SetUnknownFieldAction(UnknownFieldHandler handler);
    // The file and line ("rules/units.yaml:9") of the field this thread is
    // loading from a node, for the handlers above to name; none outside a
    // load or for an entry that was not read from a file.
    static std::optional<std::string> LoadingFieldPlace();

    // Loading.

    // Fills the target's fields from the node's children through the field
    // table of the target's own class. Keys that name no field are ignored;
    // absent keys leave their fields as they are, except that required ones
    // are collected and reported together in one MissingRequiredFieldsError
    // after every other field has been assigned. A class without loadable
    // fields accepts a null node; any other raises NullReferenceError for it.
    static void LoadFieldsFromTextNode(Object& target, const TextNode* node);
    static void LoadFieldsFromTextNode(Object& target, const TextNode& node) { LoadFieldsFromTextNode(target, &node); }
    // The same, except that an Error raised while converting one field goes
    // to the handler instead of leaving, whichever conversion raised it (a
    // row calling InvalidValueAction, or one that raises directly). The
    // handlers of the process stay as they are.
    static void LoadFieldsFromTextNode(Object& target, const TextNode& node, const FieldFailureHandler& onFailure);
    // The same for a described value type (one that does not derive from
    // Object).
    template <class T>
    requires(!std::is_base_of_v<Object, T>) static void LoadFieldsFromTextNode(T& value, const TextNode* node) {
        LoadValueFields(T::StaticType(), &value, node);
    }
    template <class T>
    requires(!std::is_base_of_v<Object, T>) static void LoadFieldsFromTextNode(T& value, const TextNode& node) {
        LoadValueFields(T::StaticType(), &value, &node);
    }

    // A default-made T loaded from the node.
    template <class T>
    static T LoadNew(const TextNode* node) {
        T value{};
        LoadFieldsFromTextNode(value, node);
        return value;
    }
    template <class T>
    static T LoadNew(const TextNode& node) {
        return LoadNew<T>(&node);
    }

    // When the map has the key: converts its node into the field at `value`
    // (messages name the field, not the key) and returns true. Otherwise
    // returns false and leaves `value` alone.
    static bool TryLoadFieldFromDictionary(std::string_view key, const FieldInfo& field,
                                           const OrderedMap<std::string, TextNode>& keyMap, void* value);

    // Assigns the field or property named by the key (trimmed) from the
    // text. A field that takes the node's own value is left alone; a key
    // that names nothing goes to UnknownFieldAction.
    static void LoadMemberFromText(Object& target, std::string_view key, std::string_view text);

    // Conversion.

    // Converts the text (trimmed first) and, for the families that read
    // children, the node, into a value of the type stored at `value`. `name`
    // is used in failure reports only; field may be null.
    static void ConvertFieldValue(void* value, std::string_view name, const FieldValueType& type,
                                  std::optional<std::string_view> text, const TextNode* node, const FieldInfo* field);
    // The node's value text and the node; NullReferenceError for a null node.
    static void LoadFieldValue(void* value, std::string_view name, const FieldValueType& type, const TextNode* node,
                               const FieldInfo* field);
    // A text alone.
    static void ParseFieldValueText(void* value, std::string_view name, const FieldValueType& type,
                                    std::optional<std::string_view> text, const FieldInfo* field = nullptr);

    template <class T>
    static T ParseFieldValueAs(std::string_view name, std::optional<std::string_view> text) {
        T value{};
        ParseFieldValueText(&value, name, FieldValueTypeOf<T>(), text, nullptr);
        return value;
    }

    // Stores what a handler handed back: its value, or the default when it
    // is empty. InvalidCastError when it holds a value of another type.
    static void StoreHandlerValue(const FieldValueType& type, FieldValue& handled, void* value);

private:
    static void LoadValueFields(const TypeInfo& type, void* value, const TextNode* node);
};

} // namespace Veltor

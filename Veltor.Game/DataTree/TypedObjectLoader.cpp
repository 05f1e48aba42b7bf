/*
 * Fills the fields of a described object from one data-tree node. A load fetches the class's
 * cached field table, indexes the node's children by key, then takes the table row by row, each
 * row writing straight into its field. Single values pass through ConvertFieldValue, which picks a
 * parser by the value's kind or exact type. The two replaceable handlers are shared by the whole
 * process, while the record of the field being loaded belongs to each thread. Missing required
 * keys are gathered on the way and raised together after the last row.
 */
#include "Veltor.Game/DataTree/TypedObjectLoader.h"

#include "Veltor.Game/DataTree/FieldValueParsers.h"
#include "Veltor.Game/DataTree/LocatedContentError.h"
#include "Veltor.Game/DataTree/MissingRequiredFieldsError.h"
#include "Veltor.Game/DataTree/StateFlagNameField.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Text/Utf8Text.h"

#include <fmt/format.h>

#include <algorithm>
#include <mutex>
#include <span>
#include <vector>

namespace Veltor {

namespace {

// Both branches throw, so this default gives no replacement value. An absent text and an unusable
// one get different messages, because only the second has a text to quote.
FieldValue DefaultInvalidValue(std::optional<std::string_view> text, const FieldValueType& type,
                               std::string_view name) {
    if (!text) throw ContentError(fmt::format("Field '{}' has no value; a {} is needed.", name, type.Name));
    throw ContentError(fmt::format("Invalid value '{}' for field '{}': not a valid {}.", *text, name, type.Name));
}

void DefaultUnknownField(std::string_view text, std::string_view typeName) {
    throw NotSupportedError(
        fmt::format("Cannot load '{}' into {}: no such field, or no conversion from text.", text, typeName));
}

// A process-wide replaceable function; readers take a copy under the lock,
// so a handler may be replaced while another thread is loading.
template <class F>
class HandlerSlot {
public:
    // current_ is copied from fallback_, which relies on fallback_ being declared first: members
    // are initialised in declaration order, whatever the order written here.
    explicit HandlerSlot(F fallback) : fallback_(std::move(fallback)), current_(fallback_) {}
    // The copy is returned and the lock released before the caller runs the handler, so a handler
    // may itself call Get or Set on this slot without deadlock.
    F Get() const {
        std::lock_guard lock(mutex_);
        return current_;
    }
    // Swaps the handler under one lock, so no reader sees the moved-from current_. An empty
    // function puts back a copy of fallback_, so Get does not return an empty function as long as
    // the fallback is not empty.
    F Set(F handler) {
        std::lock_guard lock(mutex_);
        F previous = std::move(current_);
        current_ = handler ? std::move(handler) : fallback_;
        return previous;
    }

private:
    mutable std::mutex mutex_;
    const F fallback_;
    F current_;
};

// A function-local static is built on first use, and the language makes that first use
// thread-safe, so static initialisation elsewhere may already ask for the slot.
HandlerSlot<InvalidValueHandler>& InvalidValueSlot() {
    static HandlerSlot<InvalidValueHandler> slot(&DefaultInvalidValue);
    return slot;
}

HandlerSlot<UnknownFieldHandler>& UnknownFieldSlot() {
    static HandlerSlot<UnknownFieldHandler> slot(&DefaultUnknownField);
    return slot;
}

// Where the fields of the object being loaded are: an Object reaches the
// fields of its bases through their own upcasts; a described value type
// has no bases.
struct FieldTarget {
    // One of the two pointers is set and the other stays null; Address tests object first and
    // otherwise takes value as the start of the value type.
    Object* object = nullptr;
    void* value = nullptr;
    void* Address(const FieldInfo& field) const {
        return object != nullptr ? field.Address(*object) : field.Address(value);
    }
};

// The node and key of the field being loaded, looked up only when a handler
// asks where it is.
struct LoadingField {
    // Both pointers are borrowed from the running load and are valid only while its
    // LoadingFieldScope lives.
    const TextNode* Node = nullptr;
    const std::string* Key = nullptr;
};
thread_local LoadingField currentLoadingField;

class LoadingFieldScope {
public:
    // Keeps the record it replaces, because converting a field may start another load on the same
    // thread. The destructor puts the outer field back, also when an exception leaves the inner
    // load.
    LoadingFieldScope(const TextNode& node, const std::string& key) : outer_(currentLoadingField) {
        currentLoadingField = {&node, &key};
    }
    ~LoadingFieldScope() { currentLoadingField = outer_; }
    LoadingFieldScope(const LoadingFieldScope&) = delete;
    LoadingFieldScope& operator=(const LoadingFieldScope&) = delete;

private:
    LoadingField outer_;
};

// The children of the node being loaded by key, as ToDictionary files them
// (children without a key left out, a repeated key refused naming its
// second child), looked up in place: a table is loaded for every object
// read, and a dictionary of copies took an allocation per child.
class ChildrenByKey {
public:
    // Stores pointers into the node's children, so the node must outlive this index and its
    // children must not change meanwhile.
    explicit ChildrenByKey(const TextNode& node) {
        const std::span<const TextEntry> children = node.Children();
        sorted_.reserve(children.size());
        for (const TextEntry& child : children)
            if (child.Key()) sorted_.push_back(&child);
        // Stable: the children of one key stay in their order.
        std::stable_sort(sorted_.begin(), sorted_.end(),
                         [](const TextEntry* a, const TextEntry* b) { return a->Key().View() < b->Key().View(); });
        // Equal keys are neighbours after the sort, and the entries lie in one contiguous span, so
        // a lower address means earlier in the node. With keys b, a, b, a the sorted order is
        // a(1), a(3), b(0), b(2); the repeats are entries 3 and 2, and entry 2 is kept.
        const TextEntry* firstRepeat = nullptr;
        for (std::size_t i = 1; i < sorted_.size(); ++i)
            if (sorted_[i]->Key().View() == sorted_[i - 1]->Key().View() &&
                (firstRepeat == nullptr || sorted_[i] < firstRepeat))
                firstRepeat = sorted_[i];
        // The repeat that comes first in the node, as ToDictionary meets it.
        if (firstRepeat != nullptr) (void)node.EntryWithKey(firstRepeat->Key().View());
    }

    // Binary search with the same ordering the constructor sorted by. Null means that no child has
    // the key.
    const TextNode* Find(std::string_view key) const {
        auto at = std::lower_bound(sorted_.begin(), sorted_.end(), key,
                                   [](const TextEntry* entry, std::string_view k) { return entry->Key().View() < k; });
        return at != sorted_.end() && (*at)->Key().View() == key ? &(*at)->Node() : nullptr;
    }

private:
    std::vector<const TextEntry*> sorted_;
};

// False when a required key is missing.
bool LoadRow(const SerializedField& row, const TextNode& node, const ChildrenByKey& keyMap, void* address) {
    // A row with its own Loader is handed the whole node rather than one child, so its required
    // key has to be checked before the call. Other rows look up their child and convert it; an
    // absent optional key leaves the field with the value it had.
    bool present = true;
    if (row.Loader) {
        if (row.Options->Required && keyMap.Find(row.KeyName) == nullptr) return false;
        row.Loader(node, address);
    } else if (const TextNode* child = keyMap.Find(row.KeyName)) {
        TypedObjectLoader::LoadFieldValue(address, row.Field->Name(), row.Field->ValueType(), child, row.Field);
    } else {
        present = !row.Options->Required;
    }
    // Runs after both kinds of loading and also when the key was absent, so the value the field
    // already held is checked too. Only the early return above skips it.
    if (row.Field->HasMarker<StateFlagNameField>()) RefuseDashedFlagNames(row.Field->ValueType(), address, row.KeyName);
    return present;
}

// Shared by objects and value types. Without onFailure the first conversion error ends the load;
// with it the error goes to the handler and the loop continues if that returns. Fields assigned
// before an exception keep their new values.
void LoadTable(const TypedObjectLoader::FieldTable& table, const FieldTarget& target, const TextNode* node,
               const FieldFailureHandler* onFailure = nullptr) {
    // Comes before the null test, so that a class without loadable fields accepts a null node.
    if (table.empty()) return;
    if (node == nullptr) throw NullReferenceError("A node is needed to load fields from.");
    // Built once for all rows. A repeated key is refused here, before any field has been touched.
    const ChildrenByKey keyMap(*node);
    std::vector<std::string> missing;
    for (const SerializedField& row : table) {
        void* address = target.Address(*row.Field);
        bool present = true;
        // Lives until the end of the iteration and so also covers the onFailure call, which can
        // still ask LoadingFieldPlace where the field is.
        const LoadingFieldScope loading(*node, row.KeyName);
        if (onFailure == nullptr) {
            try {
                present = LoadRow(row, *node, keyMap, address);
            } catch (const LocatedContentError&) {
                // This error already names a place, for instance from a nested load, and passes
                // unchanged, so the more exact inner line is not replaced by the outer one.
                throw;
            } catch (const ContentError& error) {
                // The field's own line, so that the mistake can be found.
                const TextEntry* entry = node->EntryWithKey(row.KeyName);
                // Without an entry for the key, a file name or a positive line there is no place
                // to add, and the original error goes on as it is.
                if (entry == nullptr || !entry->Location().Name || entry->Location().Line <= 0) throw;
                throw LocatedContentError(error.what(), entry->Location().ToString());
            }
        } else {
            try {
                // When this throws, present keeps its initial true, so a required field whose
                // conversion failed goes to the handler and is not also listed as missing.
                present = LoadRow(row, *node, keyMap, address);
            } catch (const Error& error) {
                (*onFailure)(row, address, error);
            }
        }
        if (!present) missing.push_back(row.KeyName);
    }
    // Thrown outside the loop's try blocks, so it reaches the caller even when onFailure is given.
    if (!missing.empty()) throw MissingRequiredFieldsError(std::move(missing));
}

} // namespace

TypedObjectLoader::FieldTableCache& TypedObjectLoader::FieldTables() {
    static FieldTableCache cache([](const TypeInfo* type) {
        // The cache is keyed by the address of the TypeInfo, so a null key is refused before the
        // builder dereferences it.
        if (type == nullptr) throw NullReferenceError("A type is needed to build a field table.");
        return std::make_shared<const FieldTable>(BuildFieldTable(*type));
    });
    return cache;
}

const OrderedMap<std::type_index, FieldParser>& TypedObjectLoader::TypeParsers() {
    // Filled once by the lambda and const from then on, so threads can read it without a lock.
    static const OrderedMap<std::type_index, FieldParser> table = [] {
        OrderedMap<std::type_index, FieldParser> t;
        FieldValueParsers::FillTypeParsers(t);
        return t;
    }();
    return table;
}

const OrderedMap<ValueKind, FieldParser>& TypedObjectLoader::GenericParsers() {
    static const OrderedMap<ValueKind, FieldParser> table = [] {
        OrderedMap<ValueKind, FieldParser> t;
        FieldValueParsers::FillGenericParsers(t);
        return t;
    }();
    return table;
}

InvalidValueHandler TypedObjectLoader::InvalidValueAction() { return InvalidValueSlot().Get(); }
InvalidValueHandler TypedObjectLoader::SetInvalidValueAction(InvalidValueHandler handler) {
    return InvalidValueSlot().Set(std::move(handler));
}
UnknownFieldHandler TypedObjectLoader::UnknownFieldAction() { return UnknownFieldSlot().Get(); }
UnknownFieldHandler TypedObjectLoader::SetUnknownFieldAction(UnknownFieldHandler handler) {
    return UnknownFieldSlot().Set(std::move(handler));
}

std::optional<std::string> TypedObjectLoader::LoadingFieldPlace() {
    // Only pointers are copied; the entry is searched for now, which keeps the cost out of loads
    // where nobody asks for the place.
    const LoadingField field = currentLoadingField;
    if (field.Node == nullptr) return std::nullopt;
    const TextEntry* entry = field.Node->EntryWithKey(*field.Key);
    if (entry == nullptr || !entry->Location().Name || entry->Location().Line <= 0) return std::nullopt;
    return entry->Location().ToString();
}

void TypedObjectLoader::LoadFieldsFromTextNode(Object& target, const TextNode* node) {
    std::shared_ptr<const FieldTable> table = FieldTableOf(target.Type());
    LoadTable(*table, FieldTarget{&target, nullptr}, node);
}

void TypedObjectLoader::LoadFieldsFromTextNode(Object& target, const TextNode& node,
                                               const FieldFailureHandler& onFailure) {
    std::shared_ptr<const FieldTable> table = FieldTableOf(target.Type());
    // An empty function is passed on as null, which makes this behave like the overload without a
    // handler: errors leave the load.
    LoadTable(*table, FieldTarget{&target, nullptr}, &node, onFailure ? &onFailure : nullptr);
}

void TypedObjectLoader::LoadValueFields(const TypeInfo& type, void* value, const TextNode* node) {
    // A type derived from Object has to go through its Object reference, since the fields of its
    // bases are reached by upcasts that a bare void pointer cannot make.
    if (type.Kind() != TypeKind::Value)
        throw InvalidOperationError(fmt::format("{} derives from Object: load it as an Object.", type.Name()));
    std::shared_ptr<const FieldTable> table = FieldTableOf(type);
    LoadTable(*table, FieldTarget{nullptr, value}, node);
}

bool TypedObjectLoader::TryLoadFieldFromDictionary(std::string_view key, const FieldInfo& field,
                                                   const OrderedMap<std::string, TextNode>& keyMap, void* value) {
    const TextNode* child = keyMap.Find(key);
    if (child == nullptr) return false;
    LoadFieldValue(value, field.Name(), field.ValueType(), child, &field);
    return true;
}

// Fields are tried before properties, so a field hides a property of the same name. Only the text
// is converted: no node is passed on and the field table's own Loaders are not used.
void TypedObjectLoader::LoadMemberFromText(Object& target, std::string_view key, std::string_view text) {
    key = TrimWhiteSpace(key);
    const TypeInfo& type = target.Type();
    if (const FieldInfo* field = type.FindField(key)) {
        const FieldOptions::Ptr& options = field->Options() ? field->Options() : FieldOptions::Default();
        if (options->FromNodeValue) return;
        ParseFieldValueText(field->Address(target), field->Name(), field->ValueType(), text, field);
        return;
    }
    if (const PropertyInfo* property = type.FindProperty(key)) {
        const FieldValueType& valueType = property->ValueType();
        // The text is converted into a temporary box first and handed to the setter afterwards, so
        // a conversion that throws leaves the property untouched.
        std::any box = valueType.NewBox();
        ParseFieldValueText(valueType.BoxAddress(box), property->Name(), valueType, text, nullptr);
        property->SetValue(target, valueType.BoxAddress(box));
        return;
    }
    // If a replaced handler returns here, the target is left unchanged.
    UnknownFieldAction()(key, type.Name());
}

void TypedObjectLoader::ConvertFieldValue(void* value, std::string_view name, const FieldValueType& type,
                                          std::optional<std::string_view> text, const TextNode* node,
                                          const FieldInfo* field) {
    // Trims only a view into the caller's text. An absent text stays absent and is not turned into
    // an empty one, so parsers can tell the two apart.
    if (text) text = TrimWhiteSpace(*text);
    FieldParseRequest request{name, type, text, node, field};
    // One table lookup per conversion: the kind tells a generic family apart
    // without asking the table.
    switch (type.Kind) {
    case ValueKind::Optional:
    case ValueKind::Set:
    case ValueKind::Map:
    case ValueKind::FlagSet:
        if (const FieldParser* parser = GenericParsers().Find(type.Kind)) return (*parser)(request, value);
        break;
    default:
        // Enums and vectors pass here as well, so a parser registered for their exact C++ type
        // wins over the general ones below.
        if (const FieldParser* parser = TypeParsers().Find(type.CppType)) return (*parser)(request, value);
        break;
    }
    // Reached when no table had a parser. A vector type without an entry of its own goes to
    // ParseArray, an enum to ParseEnum, and whatever remains to the type's own conversion.
    if (type.Kind == ValueKind::Enum) return FieldValueParsers::ParseEnum(request, value);
    if (type.Kind == ValueKind::Vector) return FieldValueParsers::ParseArray(request, value);
    FieldValueParsers::ParseWithOwnConversion(request, value);
}

void TypedObjectLoader::LoadFieldValue(void* value, std::string_view name, const FieldValueType& type,
                                       const TextNode* node, const FieldInfo* field) {
    if (node == nullptr) throw NullReferenceError(fmt::format("Field '{}' has no node to load from.", name));
    const SharedText& text = node->Value();
    // The view points into the node's value, so it is good only while the node lives. The node
    // goes along for the families that read children.
    ConvertFieldValue(value, name, type, text ? std::optional<std::string_view>(text.View()) : std::nullopt, node,
                      field);
}

void TypedObjectLoader::ParseFieldValueText(void* value, std::string_view name, const FieldValueType& type,
                                            std::optional<std::string_view> text, const FieldInfo* field) {
    ConvertFieldValue(value, name, type, text, nullptr, field);
}

void TypedObjectLoader::StoreHandlerValue(const FieldValueType& type, FieldValue& handled, void* value) {
    // An empty box asks for the default, which a type without SetDefault cannot give. Otherwise
    // TakeFromBox must accept the box, and its refusal becomes an error naming both types.
    if (!handled.has_value()) {
        if (type.SetDefault == nullptr)
            throw InvalidOperationError(fmt::format("{} has no default value to store.", type.Name));
        return type.SetDefault(value);
    }
    if (type.TakeFromBox == nullptr || !type.TakeFromBox(value, handled))
        throw InvalidCastError(fmt::format("The invalid-value handler gave a {} where a {} is needed.",
                                           Detail::DemangledName(handled.type()), type.Name));
}

} // namespace Veltor

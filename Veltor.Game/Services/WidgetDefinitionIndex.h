#pragma once

// The process-wide table of user-interface values: text keys to value texts,
// read from the data-tree files of the manifest's FileList17. Every
// top-level entry of the merged files is a group whose children are the
// values:
//
//     ButtonSizes:
//         ButtonHeight: 24
//         ButtonPadding: 4
//
// A key that two groups define takes the later group's value. The table is
// replaced as a whole, so a reader keeps the table it got for as long as it
// holds it.

#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"

#include <fmt/format.h>

#include <memory>
#include <string>
#include <string_view>

namespace Veltor {

class LayoutContent;

class WidgetDefinitionIndex {
public:
    using Table = OrderedMap<std::string, std::string>;

    WidgetDefinitionIndex() = delete;

    // Reads, merges and publishes the content's files, in list order. The
    // errors of opening, parsing and merging propagate, and the table
    // stays as it was.
    static void Build(LayoutContent& content);
    static void Load(LayoutContent& content) { Build(content); }
    // Publishes an empty table.
    static void Reset();

    // The current table (never null).
    static std::shared_ptr<const Table> Values();

    // The value under the key, converted as the data-tree loader converts
    // field texts (its ContentError for a text that is no T);
    // KeyNotFoundError naming the key when it is missing.
    template <class T>
    static T Get(std::string_view key) {
        T value{};
        if (!TryGet(key, value))
            throw KeyNotFoundError(fmt::format("The user-interface value '{}' is not defined.", key));
        return value;
    }
    // False, and the default value, when the key is missing.
    template <class T>
    static bool TryGet(std::string_view key, T& value) {
        std::shared_ptr<const Table> table = Values();
        const std::string* text = table->Find(key);
        if (text == nullptr) {
            value = T{};
            return false;
        }
        value = TypedObjectLoader::ParseFieldValueAs<T>(key, *text);
        return true;
    }
};

} // namespace Veltor

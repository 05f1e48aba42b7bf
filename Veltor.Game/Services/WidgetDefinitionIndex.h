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

#include "Veltor.Game/Support/OrderedMap.h"

#include <memory>
#include <string>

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
    // Publishes an empty table.
    static void Reset();

    // The current table (never null).
    static std::shared_ptr<const Table> Values();
};

} // namespace Veltor

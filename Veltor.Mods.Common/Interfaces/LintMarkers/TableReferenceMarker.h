#pragma once

// A class marker of a configuration whose field names entries of one of the
// rule set's named tables: the table named by the text of the sibling field
// TableFieldName, or without one the fixed TableName. Table names are looked
// up in lower case (see NamedRuleTable); entry names as written.
//
//     .Marker(TableReferenceMarker{"Voice", "", "table a"})
//     .Marker(TableReferenceMarker{"Entry", "Table"})

#include <string>

namespace Veltor::Common {

struct TableReferenceMarker {
    // The marked field.
    std::string Field;
    // A sibling text field that holds the table name; empty: TableName.
    std::string TableFieldName;
    std::string TableName;
};

} // namespace Veltor::Common

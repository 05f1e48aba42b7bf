#pragma once

// One text found in a rule or layout file for a message file: the file it
// came from (its name after the final '/'), the message's definition and
// attribute ids, the text as the message gives it, and the entries whose
// value is the text (each is rewritten to the message reference).

#include <string>
#include <vector>

namespace Veltor {
struct MutableTextEntry;
}

namespace Veltor::Common {

struct ExtractedText {
    std::string SourceFileName;
    std::string DefinitionId;
    std::string AttributeId;
    std::string Text;
    std::vector<MutableTextEntry*> FieldEntries;
};

} // namespace Veltor::Common

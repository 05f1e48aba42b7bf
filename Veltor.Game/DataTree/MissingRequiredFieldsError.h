#pragma once

#include "Veltor.Game/Support/Errors.h"

#include <string>
#include <string_view>
#include <vector>

namespace Veltor {

class TextEntry;

// One or more required keys were absent from a node. Keys() lists them in the
// order of the loaded class's field table; Header() is an optional lead text
// for the message.
class MissingRequiredFieldsError : public Error {
public:
    // IndexOutOfRangeError when no key is given: there is nothing to report.
    explicit MissingRequiredFieldsError(std::vector<std::string> keys, std::string header = {});
    // As above, but with fewer than two keys the message leads with
    // singleHeader (when it is not empty) instead of header.
    MissingRequiredFieldsError(std::vector<std::string> keys, std::string header, std::string singleHeader);

    const std::vector<std::string>& Keys() const noexcept { return keys_; }
    const std::string& Header() const noexcept { return header_; }

    // Appends the error to a record (for reports that carry errors across):
    // the data every error has ("ClassName", "Message"), then "FieldNames"
    // (the keys joined by ", ") and "Header". NullReferenceError for a null
    // record.
    void WriteSerializationData(std::vector<TextEntry>* record) const;

private:
    static std::string BuildMessage(const std::vector<std::string>& keys, const std::string& header);

    std::vector<std::string> keys_;
    std::string header_;
};

// The piece of the message for each missing key after the first: a separator
// and the key.
std::string MissingFieldsKeyPiece(std::string_view key);

} // namespace Veltor

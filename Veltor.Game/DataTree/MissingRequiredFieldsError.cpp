/*
 * Builds the message for missing keys once, at construction, and writes the finished error into a
 * record as text entries. The message and the record's field list share one separator through
 * MissingFieldsKeyPiece.
 */
#include "Veltor.Game/DataTree/MissingRequiredFieldsError.h"

#include "Veltor.Game/DataTree/TextEntry.h"

namespace Veltor {

std::string MissingFieldsKeyPiece(std::string_view key) { return ", " + std::string(key); }

// The base is initialised before the members, so BuildMessage reads keys and header before they
// are moved from.
MissingRequiredFieldsError::MissingRequiredFieldsError(std::vector<std::string> keys, std::string header)
    : Error(BuildMessage(keys, header)), keys_(std::move(keys)), header_(std::move(header)) {}

// The keys are copied, not moved, because the same call also reads their count to choose the
// header.
MissingRequiredFieldsError::MissingRequiredFieldsError(std::vector<std::string> keys, std::string header,
                                                       std::string singleHeader)
    : MissingRequiredFieldsError(keys, !singleHeader.empty() && keys.size() < 2 ? std::move(singleHeader)
                                                                                : std::move(header)) {}

std::string MissingRequiredFieldsError::BuildMessage(const std::vector<std::string>& keys, const std::string& header) {
    if (keys.empty()) throw IndexOutOfRangeError();
    // Keys "id" and "name" with header "Map" give "Map: missing required fields: id, name".
    std::string message = header.empty() ? "Missing required fields: " : header + ": missing required fields: ";
    message += keys.front();
    for (std::size_t i = 1; i < keys.size(); ++i) message += MissingFieldsKeyPiece(keys[i]);
    return message;
}

void MissingRequiredFieldsError::WriteSerializationData(std::vector<TextEntry>* record) const {
    if (record == nullptr) throw NullReferenceError("There is no record to write the error to.");
    std::string names;
    for (const std::string& key : keys_) names += names.empty() ? key : MissingFieldsKeyPiece(key);
    record->emplace_back("ClassName", SharedText("MissingRequiredFieldsError"), SharedText());
    record->emplace_back("Message", SharedText(what()), SharedText());
    record->emplace_back("FieldNames", SharedText(names), SharedText());
    // An empty header is written as a default SharedText, as the unused comments are.
    record->emplace_back("Header", header_.empty() ? SharedText() : SharedText(header_), SharedText());
}

} // namespace Veltor

#include "Veltor.Game/DataTree/MissingRequiredFieldsError.h"

namespace Veltor {

std::string MissingFieldsKeyPiece(std::string_view key) { return ", " + std::string(key); }

MissingRequiredFieldsError::MissingRequiredFieldsError(std::vector<std::string> keys, std::string header)
    : Error(BuildMessage(keys, header)), keys_(std::move(keys)), header_(std::move(header)) {}

MissingRequiredFieldsError::MissingRequiredFieldsError(std::vector<std::string> keys, std::string header,
                                                       std::string singleHeader)
    : MissingRequiredFieldsError(keys, !singleHeader.empty() && keys.size() < 2 ? std::move(singleHeader)
                                                                                 : std::move(header)) {}

std::string MissingRequiredFieldsError::BuildMessage(const std::vector<std::string>& keys, const std::string& header) {
    if (keys.empty()) throw IndexOutOfRangeError();
    std::string message = header.empty() ? "Missing required fields: " : header + ": missing required fields: ";
    message += keys.front();
    for (std::size_t i = 1; i < keys.size(); ++i) message += MissingFieldsKeyPiece(keys[i]);
    return message;
}

} // namespace Veltor

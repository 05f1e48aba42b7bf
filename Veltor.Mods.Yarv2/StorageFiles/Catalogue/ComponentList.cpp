#include "Veltor.Mods.Yarv2/StorageFiles/Catalogue/ComponentList.h"

#include "Veltor.Mods.Yarv2/StorageValues/TextOrder.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Text/Utf8Text.h"

namespace Veltor::Yarv2 {

ComponentRecord::ComponentRecord(std::string text, std::string digest, StorageId id)
    : text_(std::move(text)), digest_(std::move(digest)), id_(id) {
    if (IsNormalizationFormC(text_) != true) throw ArgumentError("The text is not in normalisation form C.", "text");
    if (!IsHex64(digest_)) throw ArgumentError("The digest is not 64 lower-case hexadecimal digits.", "digest");
    if (id_.IsZero()) throw ArgumentError("The identifier is empty.", "id");
}

ComponentList::ComponentList(std::vector<ComponentRecord> records, std::string digest)
    : records_(std::move(records)), digest_(std::move(digest)) {
    if (!IsHex64(digest_)) throw ArgumentError("The digest is not 64 lower-case hexadecimal digits.", "digest");
}

} // namespace Veltor::Yarv2

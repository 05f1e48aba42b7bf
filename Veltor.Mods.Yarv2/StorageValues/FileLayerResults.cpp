#include "Veltor.Mods.Yarv2/StorageValues/FileLayerResults.h"

#include "Veltor.Mods.Yarv2/StorageValues/StorageException.h"

namespace Veltor::Yarv2 {

void FileLayerResults::Raise(ResultKind kind, std::optional<ItemKind> value, std::optional<std::string> subject,
                             ResultCode code) {
    throw StorageException(StorageResult::Create(kind, value, std::move(subject), code));
}

void FileLayerResults::AddTo(std::map<ItemKind, StorageResult>& results, ResultKind kind, std::optional<ItemKind> value,
                             std::optional<std::string> subject, ResultCode code) {
    StorageResult result = StorageResult::Create(kind, value, std::move(subject), code);
    if (!value) throw ArgumentNullError("value");
    results.insert_or_assign(*value, std::move(result));
}

} // namespace Veltor::Yarv2

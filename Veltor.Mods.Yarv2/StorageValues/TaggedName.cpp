/*
 * Joins a fixed prefix to the text form of a newly made StorageId; the two makers differ only in
 * the prefix.
 */
#include "Veltor.Mods.Yarv2/StorageValues/TaggedName.h"

#include "Veltor.Mods.Yarv2/StorageValues/NameChecks.h"
#include "Veltor.Mods.Yarv2/StorageValues/StorageVocabulary.h"

namespace Veltor::Yarv2 {

std::string TaggedName::NewC() {
    return std::string(StorageVocabulary::TaggedPrefixC) + FormatId32(StorageId::New(), "id");
}

std::string TaggedName::NewP() {
    return std::string(StorageVocabulary::TaggedPrefixP) + FormatId32(StorageId::New(), "id");
}

} // namespace Veltor::Yarv2

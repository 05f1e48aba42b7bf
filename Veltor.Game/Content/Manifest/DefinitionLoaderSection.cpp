/*
 * Ties the manifest keys of the two loader sections to their C++ members, so that a section object
 * can be made and filled by key.
 */
#include "Veltor.Game/Content/Manifest/DefinitionLoaderSection.h"

#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor {

const TypeInfo& DefinitionLoaderSection::StaticType() {
    // The key "Type" fills a member called LoaderType, because the class already has a method
    // named Type.
    static const TypeInfo& info = TypeInfo::Describe<DefinitionLoaderSection>("DefinitionLoaderSection")
                                      .Base<ContentSection>()
                                      .Field("Type", &DefinitionLoaderSection::LoaderType)
                                      .Creatable();
    return info;
}

const TypeInfo& AuxiliaryLoaderSection::StaticType() {
    // A newly made section starts with DefaultSheetSize, 2048, in both size members.
    static const TypeInfo& info = TypeInfo::Describe<AuxiliaryLoaderSection>("AuxiliaryLoaderSection")
                                      .Base<ContentSection>()
                                      .Field("Type", &AuxiliaryLoaderSection::LoaderType)
                                      .Field("FullColourSheetSize", &AuxiliaryLoaderSection::FullColourSheetSize)
                                      .Field("IndexedSheetSize", &AuxiliaryLoaderSection::IndexedSheetSize)
                                      .Creatable();
    return info;
}

} // namespace Veltor

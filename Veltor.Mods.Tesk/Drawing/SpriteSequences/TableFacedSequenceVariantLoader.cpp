/*
 * Makes sequences whose files may depend on the tile set, replacing the parent loader's choice of
 * sequence class and leaving the rest of the loading to it.
 */
#include "Veltor.Mods.Tesk/Drawing/SpriteSequences/TableFacedSequenceVariantLoader.h"

#include "Veltor.Game/Context/ContentContext.h"
#include "Veltor.Mods.Tesk/Drawing/SpriteSequences/TableFacedSequenceVariant.h"

namespace Veltor::Tesk {

namespace TableFacedSequenceVariantLoaderDetail {

std::unique_ptr<TableFacedSequenceVariantLoader> MakeTableFacedSequenceVariantLoader(ContentContext& context) {
    return std::make_unique<TableFacedSequenceVariantLoader>(context);
}

} // namespace TableFacedSequenceVariantLoaderDetail

// The tile set is not needed to create the object: the sequence receives it later as an argument
// of its own parsing methods.
std::unique_ptr<Common::SpriteSequence>
TableFacedSequenceVariantLoader::CreateSequence(const Object*, SpriteCache& sprites, const std::string& image,
                                                const std::string& name, const TextNode& own,
                                                const TextNode& defaults) {
    return TableFacedSequenceVariant::Create(sprites, *this, image, name, own, defaults);
}

// The base named here is the direct parent, TableFacedSequenceLoader, so the description follows
// the C++ inheritance.
const TypeInfo& TableFacedSequenceVariantLoader::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<TableFacedSequenceVariantLoader>("TableFacedSequenceVariantLoader")
            .Base<TableFacedSequenceLoader>()
            .Constructor({"context"}, &TableFacedSequenceVariantLoaderDetail::MakeTableFacedSequenceVariantLoader);
    return info;
}

} // namespace Veltor::Tesk

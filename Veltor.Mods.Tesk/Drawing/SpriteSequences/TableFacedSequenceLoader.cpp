/*
 * Makes the content's sequences table-faced: the loader is built from a content context by its
 * registered constructor, and each CreateSequence call returns a new TableFacedSequence tied to
 * this loader.
 */
#include "Veltor.Mods.Tesk/Drawing/SpriteSequences/TableFacedSequenceLoader.h"

#include "Veltor.Game/Context/ContentContext.h"
#include "Veltor.Mods.Tesk/Drawing/SpriteSequences/TableFacedSequence.h"

namespace Veltor::Tesk {

namespace TableFacedSequenceLoaderDetail {

std::unique_ptr<TableFacedSequenceLoader> MakeTableFacedSequenceLoader(ContentContext& context) {
    return std::make_unique<TableFacedSequenceLoader>(context);
}

} // namespace TableFacedSequenceLoaderDetail

// The tile set is left unnamed because the choice of class does not depend on it.
std::unique_ptr<Common::SpriteSequence>
TableFacedSequenceLoader::CreateSequence(const Object*, SpriteCache& sprites, const std::string& image,
                                         const std::string& name, const TextNode& own, const TextNode& defaults) {
    return TableFacedSequence::Create(sprites, *this, image, name, own, defaults);
}

// The argument name "context" goes with the single parameter of the function that makes the
// loader.
const TypeInfo& TableFacedSequenceLoader::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<TableFacedSequenceLoader>("TableFacedSequenceLoader")
            .Base<Common::SpriteSequenceLoader>()
            .Constructor({"context"}, &TableFacedSequenceLoaderDetail::MakeTableFacedSequenceLoader);
    return info;
}

} // namespace Veltor::Tesk

#pragma once

// Turns the rule set's voxel model definitions into loaded models, once per
// world: for every image a table from sequence name to model, all loaded
// through one loader that also keeps the sheet they are drawn from.
//
//     VoxelModels:              # a raw entry of the rules
//         tank:                 # an image
//             idle:             # no value: model and transforms "tank"
//             turret: tank-turret, tank-turret-moves
//
// A value is split at commas, empty parts dropped and each part trimmed:
// no part names the image for both files, one part both, two or more the
// model and the transforms (the rest is ignored).

#include "Veltor.Game/Support/Disposable.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace Veltor {
class SheetBuilder;
class SimEntity;
class TextNode;
} // namespace Veltor

namespace Veltor::Tesk {

class ModelSequenceCacheConfig;
class VoxelModel;
class VoxelModelLoader;

class ModelSequenceCache : public Object, public Disposable {
public:
    using SequenceTable = OrderedMap<std::string, std::shared_ptr<const VoxelModel>>;

    // NullReferenceError when the owner's world has no map. The loader's
    // errors pass out; a second image of one name is an ArgumentError.
    ModelSequenceCache(const ModelSequenceCacheConfig& config, SimEntity& owner);
    ~ModelSequenceCache() override;

    void LoadImage(const std::string& image, const TextNode& node);
    std::shared_ptr<const VoxelModel> LoadDefinition(std::string_view image, const TextNode& node);
    std::shared_ptr<const VoxelModel> LoadModel(std::string_view name);

    // The (model, transforms) names of a definition.
    static std::pair<std::string, std::string> ParseDefinition(std::string_view image, const TextNode& node);

    // KeyNotFoundError for an unknown image, InvalidOperationError for an
    // unknown sequence of a known image.
    std::shared_ptr<const VoxelModel> GetModel(std::string_view image, std::string_view sequence) const;
    // KeyNotFoundError for an unknown image.
    bool HasSequence(std::string_view image, std::string_view sequence) const;
    // The loader's builder, its sheet rebuilt first when it wants another size.
    Veltor::SheetBuilder& SheetBuilder();
    const VoxelModelLoader& Loader() const noexcept { return *loader_; }
    const OrderedMap<std::string, SequenceTable>& Models() const noexcept { return models_; }

    void Dispose() override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    [[noreturn]] static void UnknownImage(std::string_view image);

    std::unique_ptr<VoxelModelLoader> loader_;
    OrderedMap<std::string, SequenceTable> models_;
};

} // namespace Veltor::Tesk

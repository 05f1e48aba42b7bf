/*
 * Joins a model's sections to their transforms and guards access to both by section number. The
 * constructor insists that the two files agree on the section count, so one checked number fits
 * the sections, the render data and the transforms alike.
 */
#include "Veltor.Mods.Tesk/Drawing/Models/VoxelModel.h"

#include "Veltor.Game/Graphics/Sprites/Sheet.h"
#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

namespace Veltor::Tesk {

VoxelModel::VoxelModel(std::string name, VoxelModelFile model, VoxelTransformsFile transforms)
    : name_(std::move(name)), model_(std::move(model)), transforms_(std::move(transforms)) {
    if (transforms_.SectionCount != SectionCount())
        throw InvalidDataError(fmt::format("The transforms of voxel model '{}' are for {} sections, not {}.", name_,
                                           transforms_.SectionCount, SectionCount()));
    // One empty entry per section; its vertex count stays 0 until the loader packs the section.
    renderData_.resize(model_.Sections.size());
}

std::size_t VoxelModel::Checked(int32_t section) const {
    // The sign is tested before the cast, since a negative number would turn into a huge index.
    if (section < 0 || section >= SectionCount())
        throw ArgumentOutOfRangeError(
            "section", fmt::format("Voxel model '{}' has no section {} (it has {}).", name_, section, SectionCount()));
    return static_cast<std::size_t>(section);
}

const VoxelSection& VoxelModel::Section(int32_t section) const { return model_.Sections[Checked(section)]; }

const ModelRenderData& VoxelModel::RenderData(int32_t section) const { return renderData_[Checked(section)]; }

ModelMatrix VoxelModel::SectionTransform(int32_t section, uint32_t frame) const {
    // Called only for its throw; the index it returns is not needed.
    Checked(section);
    // The modulo is unsigned, so frames above the int32_t range do not turn negative. With 8
    // frames, frame 19 gives 3. The frame count must not be 0.
    const auto wrapped = static_cast<int32_t>(frame % static_cast<uint32_t>(transforms_.FrameCount));
    return transforms_.At(section, wrapped);
}

} // namespace Veltor::Tesk

// Arbitrary bytes as a voxel model file and as a transforms file of our
// format: each reads into a model of the sizes it states or stops with a data
// or end-of-stream error. A model read is written again and reads back the
// same.

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/MemoryStream.h"
#include "Veltor.Mods.Tesk/Formats/VoxelModelFile.h"

#include "FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

using namespace Veltor;
using VoxelModelErrors = Fuzzing::ErrorKinds<InvalidDataError, EndOfStreamError>;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> bytes(data, data + size);
    Fuzzing::Attempt<VoxelModelErrors>([&] {
        MemoryStream file(bytes, false);
        const Tesk::VoxelModelFile model = Tesk::VoxelModelFile::Read(file);
        Fuzzing::Check(!model.Sections.empty());
        for (const Tesk::VoxelSection& section : model.Sections)
            Fuzzing::Check(section.Colours.size() ==
                           static_cast<std::size_t>(section.Size[0] * section.Size[1] * section.Size[2]));
        MemoryStream written;
        model.Write(written);
        written.SetPosition(0);
        const Tesk::VoxelModelFile again = Tesk::VoxelModelFile::Read(written);
        Fuzzing::Check(again.Sections.size() == model.Sections.size());
        for (std::size_t i = 0; i < model.Sections.size(); ++i)
            Fuzzing::Check(again.Sections[i].Colours == model.Sections[i].Colours &&
                           again.Sections[i].Normals == model.Sections[i].Normals);
    });
    Fuzzing::Attempt<VoxelModelErrors>([&] {
        MemoryStream file(bytes, false);
        const Tesk::VoxelTransformsFile transforms = Tesk::VoxelTransformsFile::Read(file);
        Fuzzing::Check(transforms.Matrices.size() ==
                       static_cast<std::size_t>(transforms.SectionCount * transforms.FrameCount));
    });
    return 0;
}

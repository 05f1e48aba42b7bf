#pragma once

// A multi-volume install cabinet: a header file with the directory, file
// group and file tables, and numbered volume files with the data, each file
// stored or in deflate chunks and possibly continued in the next volume.
// Files are keyed "group/directory/file"; a file in two groups has two keys.
// Two table layouts exist, chosen by the major version in the header.

#include "Veltor.Game/Support/Collections/OrderedMap.h"
#include "Veltor.Mods.Common/Migration/CabinetFileDescriptor.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {
class Stream;
}

namespace Veltor::Common {

class InstallCabinetReader {
public:
    static constexpr uint32_t Signature = 0x28635349;
    static constexpr char Separator = '/';

    using Volumes = std::map<uint16_t, Stream*>;
    // A percentage, 0 to 100.
    using Progress = std::function<void(int32_t)>;

    // Reads the tables (the streams stay the caller's). InvalidDataError for
    // another signature, offsets outside the header, or group lists that
    // loop; IndexOutOfRangeError for a directory index outside its table.
    // A key seen twice keeps its first file (one log line).
    InstallCabinetReader(Stream& header, Volumes volumes);

    // The major version the header's version word gives.
    static int32_t MajorVersion(uint32_t versionWord);
    int32_t MajorVersion() const noexcept { return majorVersion_; }

    // Writes the file's expanded bytes at the output's position.
    // KeyNotFoundError naming the key; InvalidDataError for an invalid or
    // broken file, a link chain that loops, or a file longer than it says;
    // NotSupportedError for an unsupported one; FileNotFoundError naming a
    // missing volume; InvalidDataError too when the output's length is not
    // the expanded size afterwards. What was written stays.
    void ExtractFile(std::string_view key, Stream& output, const Progress& progress = {});

    // Volume number -> the keys of the files it holds, volumes in order of
    // first appearance.
    std::vector<std::pair<uint16_t, std::vector<std::string>>> VolumeContents() const;

    const OrderedMap<std::string, CabinetFileDescriptor>& Index() const noexcept { return index_; }

private:
    class VolumeReader;

    Stream& header_;
    Volumes volumes_;
    int32_t majorVersion_ = 0;
    OrderedMap<std::string, CabinetFileDescriptor> index_;
};

} // namespace Veltor::Common

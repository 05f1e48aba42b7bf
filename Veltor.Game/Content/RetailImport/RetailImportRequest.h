#pragma once

// What the installer is asked to import: the candidate files found in the
// picked folder, the set-up folder they go to and the picked folder.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace Veltor {

class RetailImportRequest {
public:
    // Two words the installer may use for options; zero asks for none.
    using Options = std::array<int64_t, 2>;

    RetailImportRequest(std::vector<std::string> candidateFiles, std::string setupFolder, Options options,
                        std::string pickedFolder)
        : CandidateFiles(std::move(candidateFiles)), SetupFolder(std::move(setupFolder)), ImportOptions(options),
          PickedFolder(std::move(pickedFolder)) {}

    std::vector<std::string> CandidateFiles;
    std::string SetupFolder;
    Options ImportOptions;
    std::string PickedFolder;
};

} // namespace Veltor

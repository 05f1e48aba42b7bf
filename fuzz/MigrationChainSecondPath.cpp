// The second migration path's rules, over a small mod and its map (see
// MigrationChains.h).

#include "MigrationChains.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    Veltor::Fuzzing::MigrationChains::Prepare(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    Veltor::Fuzzing::MigrationChains::Run(data, size, 1, 0, 13, false);
    return 0;
}

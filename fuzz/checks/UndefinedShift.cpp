// A fuzz target with undefined behaviour on purpose: an input whose first
// byte is 32 or more shifts a 32-bit value by more than its width. The build
// check feeds it such an input and expects the run to stop there, with the
// input saved, instead of printing the fault and carrying on.

#include <cstddef>
#include <cstdint>
#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    volatile int32_t count = data[0];
    volatile int32_t shifted = int32_t{1} << count;
    (void)shifted;
    std::fputs("carried on past the undefined shift\n", stderr);
    return 0;
}

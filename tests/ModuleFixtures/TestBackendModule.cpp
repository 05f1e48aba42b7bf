// A backend module for the module loader's tests: two factories returning
// fixed texts.

#include <cstdint>

extern "C" {
struct VeltorBackendFactory {
    const char* Name;
    void* (*Create)();
};

static const char firstText[] = "first backend";
static const char secondText[] = "second backend";
static void* CreateFirst() { return const_cast<char*>(firstText); }
static void* CreateSecond() { return const_cast<char*>(secondText); }
static const VeltorBackendFactory factories[] = {{"First", &CreateFirst}, {"Second", &CreateSecond}};

__attribute__((visibility("default"))) int32_t VeltorListBackendFactories(const VeltorBackendFactory** out) {
    *out = factories;
    return 2;
}
}

#include "Veltor.Platforms.Default/Haptics/ImpactGenerator.h"

namespace Veltor::Platforms {

void ImpactGenerator::Prepare() {
    std::lock_guard guard(lock_);
    ++prepared_;
}

void ImpactGenerator::ImpactOccurred(float intensity) {
    std::lock_guard guard(lock_);
    played_.push_back(intensity);
}

int32_t ImpactGenerator::PrepareCount() const {
    std::lock_guard guard(lock_);
    return prepared_;
}

std::vector<float> ImpactGenerator::PlayedIntensities() const {
    std::lock_guard guard(lock_);
    return played_;
}

} // namespace Veltor::Platforms

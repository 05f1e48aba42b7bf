/*
 * Builds the member key; repetition 1 prints as 01, and 100 keeps its three digits.
 */
#include "Veltor.Mods.Yarv2/Scenarios/Surveys/BatchMember.h"

#include <fmt/format.h>

namespace Veltor::Yarv2 {

std::string BatchMember::Id() const { return fmt::format("{:02}/{}/{}", Repetition, Name, Variant); }

} // namespace Veltor::Yarv2

/*
 * Compiles a pattern once and searches one name at a time with it. The code and the match context
 * with its limits live in Compiled and serve each call of Matches, while the match data is made
 * and freed per call. The pattern text is kept for the error message.
 */
#include "Veltor.Mods.Common/Tooling/Commands/Maps/MapNamePattern.h"

#include "Veltor.Game/Support/Errors.h"

// Must stand before pcre2.h, which picks its function names by this width; 8 means byte strings.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <fmt/format.h>

#include <array>

namespace Veltor::Common {

// Both pointers start as null, which the PCRE2 free functions accept, so a constructor that throws
// halfway still releases what it got.
struct MapNamePattern::Compiled {
    ~Compiled() {
        pcre2_match_context_free(context);
        pcre2_code_free(code);
    }
    pcre2_code* code = nullptr;
    pcre2_match_context* context = nullptr;
};

namespace {

std::string MapPatternErrorText(int error) {
    std::array<PCRE2_UCHAR, 256> buffer{};
    if (pcre2_get_error_message(error, buffer.data(), buffer.size()) < 0) return fmt::format("error {}", error);
    return std::string(reinterpret_cast<const char*>(buffer.data()));
}

} // namespace

MapNamePattern::MapNamePattern(std::string_view pattern) : compiled_(std::make_unique<Compiled>()), pattern_(pattern) {
    int error = 0;
    PCRE2_SIZE at = 0;
    compiled_->code =
        pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(), 0, &error, &at, nullptr);
    if (compiled_->code == nullptr)
        throw ArgumentError(fmt::format("The map name pattern '{}' does not compile at offset {}: {}", pattern, at,
                                        MapPatternErrorText(error)),
                            "pattern");
    compiled_->context = pcre2_match_context_create(nullptr);
    if (compiled_->context == nullptr) throw std::bad_alloc();
    pcre2_set_match_limit(compiled_->context, MatchLimit);
    pcre2_set_depth_limit(compiled_->context, DepthLimit);
}

// Defined here because unique_ptr needs the complete Compiled to delete it.
MapNamePattern::~MapNamePattern() = default;

bool MapNamePattern::Matches(std::string_view name) const {
    pcre2_match_data* data = pcre2_match_data_create_from_pattern(compiled_->code, nullptr);
    if (data == nullptr) throw std::bad_alloc();
    const int result = pcre2_match(compiled_->code, reinterpret_cast<PCRE2_SPTR>(name.data()), name.size(), 0, 0, data,
                                   compiled_->context);
    pcre2_match_data_free(data);
    // Zero is a match too: it only says that the match data had no room for all groups.
    if (result >= 0) return true;
    if (result == PCRE2_ERROR_NOMATCH) return false;
    throw InvalidOperationError(fmt::format("The map name pattern '{}' cannot be matched against '{}': {}", pattern_,
                                            name, MapPatternErrorText(result)));
}

} // namespace Veltor::Common

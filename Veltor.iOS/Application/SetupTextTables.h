#pragma once

// The set-up texts in German ("de") and in English (everything else), and
// the lookups of titles and error texts.

#include "Veltor.iOS/Application/SetupTexts.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Veltor::iOS {

class SetupTextTables {
public:
    static constexpr const char* TranslatedLanguage = "de";

    // The German table for exactly "de", the English one for any other text
    // or none. The tables live for the process.
    static std::shared_ptr<const SetupTexts> TextsFor(const std::optional<std::string>& language);
    // 0 CheckingTitle, 1 ContentMissingTitle, 2 ImportingTitle, 3 Text13,
    // 4 Text14, anything else FailedTitle.
    static const std::string& TitleFor(const SetupTexts& texts, int32_t state);
    // Codes 0-7 their ErrorText, any other code ErrorText0.
    static const std::string& ErrorTextFor(const SetupTexts& texts, int32_t code);
};

} // namespace Veltor::iOS

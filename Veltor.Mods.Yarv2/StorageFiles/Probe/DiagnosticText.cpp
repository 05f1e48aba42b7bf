/*
 * Decodes a log line to code points, masks the control ones and encodes the rest again before the
 * line goes to the log.
 */
#include "Veltor.Mods.Yarv2/StorageFiles/Probe/DiagnosticText.h"

#include "Veltor.Mods.Yarv2/StorageValues/CodeUnitTests.h"

#include "Veltor.Game/Support/Logging/Logging.h"
#include "Veltor.Game/Support/Text/Utf8Text.h"

namespace Veltor::Yarv2 {

std::string WithoutControlCharacters(std::string_view text) {
    std::u32string codePoints;
    // Decoding first makes the text well-formed, so this cannot fail.
    TryDecodeCodePoints(DecodeUtf8(text), codePoints);
    std::string cleaned;
    // A starting size only: a stray byte becomes U+FFFD, three bytes in UTF-8, so the result can
    // outgrow it.
    cleaned.reserve(text.size());
    for (const char32_t c : codePoints) AppendUtf8(cleaned, IsControlOrLineBreak(c) ? U'?' : c);
    return cleaned;
}

void WriteContentDiagnostic(std::string_view line) { WriteLogLine("storage", WithoutControlCharacters(line)); }

} // namespace Veltor::Yarv2

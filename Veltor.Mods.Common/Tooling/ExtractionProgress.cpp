/*
 * Formats progress values as localised status lines and hands them to a message callback. Both
 * Report overloads, and PercentProgress through them, end in ReportLine, while ReportStart builds
 * its line without a percentage. Percentage reports nothing itself; its result is meant to be
 * passed to Report.
 */
#include "Veltor.Mods.Common/Tooling/ExtractionProgress.h"

#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/DataTree/MessageArgument.h"
#include "Veltor.Game/Support/Text/CheckedMath.h"
#include "Veltor.Game/Support/Errors.h"

namespace Veltor::Common {

namespace {

void ReportLine(const ExtractionProgress::MessageCallback& messages, const Localization* texts, std::string_view key,
                std::string_view fileName, MessageArgument percent) {
    // Tested before the text is looked up, so an empty callback fails with this error first.
    if (!messages) throw NullReferenceError("The extraction has no message callback.");
    // The array alternates argument names and values. Taking the percentage as a MessageArgument
    // lets the 32-bit and 64-bit overloads share this function.
    const MessageArgument arguments[] = {ExtractionProgress::FileArgument, fileName,
                                         ExtractionProgress::PercentArgument, std::move(percent)};
    const Localization& localization = texts != nullptr ? *texts : Localization::Shared();
    messages(localization.LocalizeText(key, arguments));
}

} // namespace

int64_t ExtractionProgress::Percentage(int64_t written, int64_t total) {
    // The product wraps like every other 64-bit product here; only the
    // division is checked.
    const int64_t scaled = static_cast<int64_t>(static_cast<uint64_t>(written) * 100u);
    return Divide(scaled, total);
}

void ExtractionProgress::Report(const MessageCallback& messages, const Localization* texts, std::string_view key,
                                std::string_view fileName, int64_t percent) {
    ReportLine(messages, texts, key, fileName, percent);
}

void ExtractionProgress::Report(const MessageCallback& messages, const Localization* texts, std::string_view key,
                                std::string_view fileName, int32_t percent) {
    ReportLine(messages, texts, key, fileName, percent);
}

void ExtractionProgress::ReportStart(const MessageCallback& messages, const Localization* texts, std::string_view key,
                                     std::string_view fileName) {
    if (!messages) throw NullReferenceError("The extraction has no message callback.");
    const MessageArgument arguments[] = {FileArgument, fileName};
    const Localization& localization = texts != nullptr ? *texts : Localization::Shared();
    messages(localization.LocalizeText(key, arguments));
}

void PercentProgress::operator()(int32_t percent) const {
    ExtractionProgress::Report(Messages, Texts, ExtractionProgress::ExtractingKey, FileName, percent);
}

} // namespace Veltor::Common

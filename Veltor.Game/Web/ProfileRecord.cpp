#include "Veltor.Game/Web/ProfileRecord.h"

#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/TypeInfo.h"
#include "Veltor.Game/Web/HttpClient.h"

#include <fmt/format.h>

namespace Veltor {

const TypeInfo& ProfileRecord::StaticType() {
    using R = ProfileRecord;
    static const TypeInfo& info = TypeInfo::Describe<R>("ProfileRecord")
                                      .Field("ProfileID", &R::ProfileId)
                                      .Field("ProfileName", &R::ProfileName)
                                      .Field("PublicKey", &R::PublicKey)
                                      .Field("KeyWithdrawn", &R::KeyWithdrawn);
    return info;
}

TextEntry FetchProfileAnswer(HttpClient& client, const std::string& address, int64_t maxAnswerBytes) {
    HttpResponse response = client.GetWhole(address, maxAnswerBytes);
    std::string_view text(reinterpret_cast<const char*>(response.Body.data()), response.Body.size());
    std::vector<TextEntry> entries = ParseTextString(text, SharedText(address), true);
    if (entries.empty())
        throw InvalidDataError(fmt::format("The profile service gave an empty answer for {}.", address));
    return std::move(entries.front());
}

} // namespace Veltor

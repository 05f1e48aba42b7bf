/*
 * Fetches and decodes profile answers. FetchProfileAnswer parses the body and returns its first
 * entry; once the link check has matched that entry's key, the typed loader fills a record from
 * its node by the field table here, with LoadEntries building the list.
 */
#include "Veltor.Game/Web/ProfileRecord.h"

#include "Veltor.Game/DataTree/FieldOptions.h"
#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Game/Web/HttpClient.h"
#include "Veltor.Game/Web/ProfileEntry.h"

#include <fmt/format.h>

namespace Veltor {

const TypeInfo& ProfileRecord::StaticType() {
    using R = ProfileRecord;
    // The quoted names are the ones used in the answer and may differ from the member: "ProfileID"
    // fills ProfileId.
    static const TypeInfo& info = TypeInfo::Describe<R>("ProfileRecord")
                                      .Field("ProfileID", &R::ProfileId)
                                      .Field("ProfileName", &R::ProfileName)
                                      .Field("PublicKey", &R::PublicKey)
                                      .Field("KeyWithdrawn", &R::KeyWithdrawn)
                                      .Field("ProfileRank", &R::ProfileRank)
                                      .Field("Entries", &R::Entries, FieldOptions::CustomLoader("LoadEntries"))
                                      .Loader("LoadEntries", &R::LoadEntries);
    return info;
}

std::vector<std::shared_ptr<const ProfileEntry>> ProfileRecord::LoadEntries(const TextNode& profileNode) {
    std::vector<std::shared_ptr<const ProfileEntry>> entries;
    for (const TextEntry& child : profileNode.Children()) {
        if (child.Key().View() != "Entries") continue;
        // The keys below "Entries", such as Entry@1, are not looked at; their order alone counts.
        // A second "Entries" child would add to the same list.
        for (const TextEntry& entry : child.Node().Children())
            entries.push_back(
                std::make_shared<const ProfileEntry>(TypedObjectLoader::LoadNew<ProfileEntry>(entry.Node())));
    }
    return entries;
}

TextEntry FetchProfileAnswer(HttpClient& client, const std::string& address, int64_t maxAnswerBytes) {
    HttpResponse response = client.GetWhole(address, maxAnswerBytes);
    // A view into the response's body, not a copy, so response has to live until the parse is
    // done.
    std::string_view text(reinterpret_cast<const char*>(response.Body.data()), response.Body.size());
    std::vector<TextEntry> entries = ParseTextString(text, SharedText(address), true);
    // Must come before front(), which is undefined on an empty vector. Further top-level entries
    // are dropped.
    if (entries.empty())
        throw InvalidDataError(fmt::format("The profile service gave an empty answer for {}.", address));
    return std::move(entries.front());
}

} // namespace Veltor

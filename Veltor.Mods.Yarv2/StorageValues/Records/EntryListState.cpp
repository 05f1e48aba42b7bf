#include "Veltor.Mods.Yarv2/StorageValues/Records/EntryListState.h"

#include "Veltor.Game/Support/Errors.h"

namespace Veltor::Yarv2 {

namespace {

std::shared_ptr<const std::vector<std::string>> CopyList(const std::optional<std::vector<std::string>>& list,
                                                         const char* paramName) {
    if (!list) throw ArgumentNullError(paramName, "An entry list cannot be absent.");
    if (list->empty()) return EntryListState::EmptyList();
    return std::make_shared<const std::vector<std::string>>(*list);
}

} // namespace

EntryListState::EntryListState(int32_t a, int32_t b, int32_t c, int32_t d,
                               const std::optional<std::vector<std::string>>& firstList,
                               const std::optional<std::vector<std::string>>& secondList,
                               const std::optional<std::vector<std::string>>& thirdList)
    : a_(a), b_(b), c_(c), d_(d), firstList_(CopyList(firstList, "firstList")),
      secondList_(CopyList(secondList, "secondList")), thirdList_(CopyList(thirdList, "thirdList")) {}

const std::shared_ptr<const std::vector<std::string>>& EntryListState::EmptyList() {
    static const std::shared_ptr<const std::vector<std::string>> empty =
        std::make_shared<const std::vector<std::string>>();
    return empty;
}

} // namespace Veltor::Yarv2

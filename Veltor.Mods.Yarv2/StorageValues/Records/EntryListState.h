#pragma once

// The file layer's account of a store's entries: four statuses and three
// lists of names that it fills. Status 2 means complete.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Veltor::Yarv2 {

class EntryListState {
public:
    // ArgumentNullError for an absent list; each list is copied, and an empty
    // one shares the one empty list.
    EntryListState(int32_t a, int32_t b, int32_t c, int32_t d, const std::optional<std::vector<std::string>>& firstList,
                   const std::optional<std::vector<std::string>>& secondList,
                   const std::optional<std::vector<std::string>>& thirdList);

    int32_t A() const noexcept { return a_; }
    int32_t B() const noexcept { return b_; }
    int32_t C() const noexcept { return c_; }
    int32_t D() const noexcept { return d_; }
    const std::vector<std::string>& FirstList() const noexcept { return *firstList_; }
    const std::vector<std::string>& SecondList() const noexcept { return *secondList_; }
    const std::vector<std::string>& ThirdList() const noexcept { return *thirdList_; }

    bool IsAComplete() const noexcept { return a_ == 2; }
    bool IsABComplete() const noexcept { return a_ == 2 && b_ == 2; }

    // The one empty list that every empty copy shares.
    static const std::shared_ptr<const std::vector<std::string>>& EmptyList();

private:
    int32_t a_;
    int32_t b_;
    int32_t c_;
    int32_t d_;
    std::shared_ptr<const std::vector<std::string>> firstList_;
    std::shared_ptr<const std::vector<std::string>> secondList_;
    std::shared_ptr<const std::vector<std::string>> thirdList_;
};

} // namespace Veltor::Yarv2

#pragma once

// The grids one whole-map graph took from the pool; disposing gives them back
// in the order taken. Move-only; a second Dispose does nothing.

#include "Veltor.Mods.Common/Movement/PathFinding/SearchGridPool.h"

#include <memory>
#include <utility>
#include <vector>

namespace Veltor::Common {

class SearchGridLease {
public:
    explicit SearchGridLease(SearchGridPool& pool) : pool_(&pool) {}
    ~SearchGridLease() { Dispose(); }
    SearchGridLease(SearchGridLease&& other) noexcept
        : pool_(std::exchange(other.pool_, nullptr)), taken_(std::move(other.taken_)) {}
    SearchGridLease& operator=(SearchGridLease&& other) noexcept {
        if (this != &other) {
            Dispose();
            pool_ = std::exchange(other.pool_, nullptr);
            taken_ = std::move(other.taken_);
        }
        return *this;
    }
    SearchGridLease(const SearchGridLease&) = delete;
    SearchGridLease& operator=(const SearchGridLease&) = delete;

    // InvalidOperationError after Dispose. The grid stays the lease's.
    SearchGrid& Take();
    void Dispose();

private:
    SearchGridPool* pool_;
    std::vector<std::unique_ptr<SearchGrid>> taken_;
};

} // namespace Veltor::Common

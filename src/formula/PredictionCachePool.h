#pragma once

// Prediction caches for the chunks of one parallel verification. A chunk borrows a cache an
// earlier chunk gave back, so a thread goes on with the predictions it has made instead of
// starting empty for each chunk (consecutive chunks of a search's children share most parts).
// Any thread may borrow; a borrowed cache is its borrower's alone.

#include "formula/Verify.h"

#include <memory>
#include <mutex>
#include <vector>

namespace zorvane {

class PredictionCachePool {
public:
    PredictionCachePool(int partCount, int firstRow, int lastRow)
        : m_partCount(partCount), m_firstRow(firstRow), m_lastRow(lastRow) {}

    // A cache, given back to the pool when the loan ends.
    class Loan {
    public:
        Loan(PredictionCachePool& pool, std::unique_ptr<PredictionCache> cache)
            : m_pool(&pool), m_cache(std::move(cache)) {}
        Loan(Loan&&) noexcept = default;
        Loan& operator=(Loan&&) = delete;
        ~Loan() {
            if (m_cache)
                m_pool->giveBack(std::move(m_cache));
        }
        PredictionCache& operator*() const { return *m_cache; }

    private:
        PredictionCachePool* m_pool;
        std::unique_ptr<PredictionCache> m_cache;
    };

    Loan borrow() {
        {
            const std::lock_guard lock(m_mutex);
            if (!m_free.empty()) {
                std::unique_ptr<PredictionCache> cache = std::move(m_free.back());
                m_free.pop_back();
                return {*this, std::move(cache)};
            }
        }
        return {*this, std::make_unique<PredictionCache>(m_partCount, m_firstRow, m_lastRow)};
    }

private:
    void giveBack(std::unique_ptr<PredictionCache> cache) {
        const std::lock_guard lock(m_mutex);
        m_free.push_back(std::move(cache));
    }

    int m_partCount;
    int m_firstRow;
    int m_lastRow;
    std::mutex m_mutex;
    std::vector<std::unique_ptr<PredictionCache>> m_free;
};

} // namespace zorvane

#pragma once

// The rows of the draw tables, shared by the snapshots of one history. A snapshot sees the first
// size() rows of a shared array. Appending a row to the newest snapshot's copy adds it in place
// behind the rows the older snapshots see, so an appended draw costs O(1) amortised instead of a
// copy of the history; when the array is full, or when the copy does not end where the array
// does, the copy first takes an array of its own. Any other change (mutable access, resize)
// also takes a private array first when another copy shares it, so a change is never seen by
// another snapshot.
//
// Reading is thread-safe for rows within size(). Changing one copy is not thread-safe: one
// writer (DrawStore, under its lock) builds the next snapshot while readers read older ones.

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <vector>

namespace zorvane {

template <class Row> class SharedRows {
public:
    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }

    const Row& operator[](std::size_t i) const { return (*m_rows)[i]; }
    const Row& at(std::size_t i) const {
        if (i >= m_size)
            throw std::out_of_range("SharedRows::at");
        return (*m_rows)[i];
    }
    const Row& back() const { return (*m_rows)[m_size - 1]; }
    const Row* begin() const { return m_rows ? m_rows->data() : nullptr; }
    const Row* end() const { return begin() + m_size; }

    Row& operator[](std::size_t i) { return own()[i]; }
    Row& back() { return own()[m_size - 1]; }
    Row* begin() { return m_size ? own().data() : nullptr; }
    Row* end() { return begin() + m_size; }

    void push_back(Row row) {
        const bool shared = m_rows && m_rows.use_count() > 1;
        if (!m_rows || m_rows->size() != m_size || (shared && m_rows->size() == m_rows->capacity()))
            copyRows(m_size < 8 ? 16 : 2 * m_size);
        m_rows->push_back(std::move(row));
        ++m_size;
    }

    void resize(std::size_t size) {
        own().resize(size);
        m_size = size;
    }

private:
    // A private array holding this copy's rows.
    std::vector<Row>& own() {
        if (!m_rows || m_rows.use_count() > 1 || m_rows->size() != m_size)
            copyRows(m_size);
        return *m_rows;
    }

    void copyRows(std::size_t capacity) {
        auto rows = std::make_shared<std::vector<Row>>();
        rows->reserve(capacity);
        if (m_rows)
            rows->assign(m_rows->begin(), m_rows->begin() + static_cast<std::ptrdiff_t>(m_size));
        m_rows = std::move(rows);
    }

    std::shared_ptr<std::vector<Row>> m_rows;
    std::size_t m_size = 0;
};

} // namespace zorvane

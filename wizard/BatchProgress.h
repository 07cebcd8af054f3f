// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "site/BatchApply.h"

#include <mutex>
#include <vector>

// Where a batch apply on the operation runner's worker leaves each row's stage and outcome for
// the page, which reads it on its timer. Shared by both, so that neither has to outlive the
// other.
class BatchProgress
{
public:
    explicit BatchProgress(size_t rows) : m_rows(rows) {}

    void update(size_t row, const BatchOutcome& outcome)
    {
        std::lock_guard guard(m_lock);
        if (row < m_rows.size())
            m_rows[row] = outcome;
        m_changed = true;
    }
    // The rows as they are now, when anything changed since the last call.
    bool takeChanges(std::vector<BatchOutcome>& rows)
    {
        std::lock_guard guard(m_lock);
        if (!m_changed)
            return false;
        m_changed = false;
        rows = m_rows;
        return true;
    }

private:
    std::mutex m_lock;
    std::vector<BatchOutcome> m_rows;
    bool m_changed = false;
};

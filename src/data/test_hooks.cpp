/*
 * Counts write statements down to the one that runs an action or must fail.
 */
#include "data/test_hooks.h"

#include <utility>

bool TestHooks::countDown(std::atomic<int>& left) {
    int now = left.load();
    while (now > 0) {
        // A failed exchange reloads now, so concurrent writes each take their own step.
        if (left.compare_exchange_weak(now, now - 1))
            return now == 1;
    }
    return false;
}

void TestHooks::beforeNthWrite(int n, std::function<void()> action) {
    m_writeAction = std::move(action);
    m_writesUntilAction = n > 0 ? n : 0;
}

bool TestHooks::takeWriteFailure() {
    if (countDown(m_writesUntilAction) && m_writeAction)
        std::exchange(m_writeAction, nullptr)();
    return countDown(m_writesUntilFailure);
}

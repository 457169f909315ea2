#include "data/test_hooks.h"

bool TestHooks::takeWriteFailure() {
    int left = m_writesUntilFailure.load();
    while (left > 0) {
        if (m_writesUntilFailure.compare_exchange_weak(left, left - 1))
            return left == 1;
    }
    return false;
}

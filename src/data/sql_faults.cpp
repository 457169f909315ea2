/*
 * Keeps one countdown for the whole process; the write that takes it from 1 to 0 is the one that
 * fails.
 */
#include "data/sql_faults.h"

#include <atomic>

namespace {
std::atomic<int> writesUntilFailure{0};
}

namespace Sql_Faults {

void Fail_Nth_Write(int n) {
    writesUntilFailure = n > 0 ? n : 0;
}

void Clear() {
    writesUntilFailure = 0;
}

bool Take_Write_Failure() {
    int left = writesUntilFailure.load();
    while (left > 0) {
        // A failed exchange reloads left, so two threads never take the same count.
        if (writesUntilFailure.compare_exchange_weak(left, left - 1))
            return left == 1;
    }
    return false;
}

} // namespace Sql_Faults

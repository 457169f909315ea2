/*
 * Holds one atomic countdown shared by the whole process: each write takes one off, and the write
 * that brings it to zero must fail.
 */
#include "data/sql_faults.h"

#include <atomic>

namespace {
std::atomic<int> writesUntilFailure{0};
}

namespace SqlFaults {

void failNthWrite(int n) {
    writesUntilFailure = n > 0 ? n : 0;
}

void Clear() {
    writesUntilFailure = 0;
}

bool takeWriteFailure() {
    int left = writesUntilFailure.load();
    while (left > 0) {
        if (writesUntilFailure.compare_exchange_weak(left, left - 1))
            return left == 1;
    }
    return false;
}

} // namespace Sql_Faults

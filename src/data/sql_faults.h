#pragma once

// Tests only: makes the n-th write statement from now on fail, so a test
// can prove that a multi-row command is all or nothing. Counts statements
// that change data (not transaction control) on every connection.
namespace SqlFaults {
void failNthWrite(int n); // 1 = the next write; 0 switches it off
void Clear();
// Called once per write statement; true when this one must fail.
bool takeWriteFailure();
} // namespace Sql_Faults

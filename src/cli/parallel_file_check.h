#pragma once

#include <QString>
#include <future>

class TMDB;

// The whole check of the user's files on a thread of its own, reading
// through connections of its own while a command reads its input and the
// pantry: on two cores the check costs the command little of its time. The
// command asks for the result before it writes anything, so a damaged file
// is never written to and its output is the same as a check at the open.
class ParallelFileCheck {
public:
    // With the keys the command opened its files with, none derived again.
    explicit ParallelFileCheck(const TMDB& mdb);
    ~ParallelFileCheck(); // a check still reading ends first
    ParallelFileCheck(const ParallelFileCheck&) = delete;
    ParallelFileCheck& operator=(const ParallelFileCheck&) = delete;

    // The start-up's message for a file that is damaged or cannot be read,
    // or empty when both are sound; waits for the check.
    QString failure();

private:
    std::shared_future<QString> m_check;
};

#pragma once

#include <atomic>
#include <functional>

// What a test may change in the behaviour of a run, held in one object that
// the test owns and hands to the data module (TMDB::setTestHooks) or to the
// operation it drives. The program never makes one: without hooks, every
// seam below is off.
class TestHooks {
public:
    // The n-th write statement from now on fails (1 = the next write, 0 =
    // none), on every connection holding these hooks, so a test can prove
    // that a command of several rows is all or nothing. Transaction control
    // does not count.
    void failNthWrite(int n) { m_writesUntilFailure = n > 0 ? n : 0; }
    // The action runs just before the n-th write statement from now on (1 =
    // the next), once: a test's outage in the middle of a command's
    // transaction, such as its server stopping.
    void beforeNthWrite(int n, std::function<void()> action);
    // Called once per write statement; true when this one must fail.
    bool takeWriteFailure();

    // How long a statement waits for a file another program holds.
    int busyTimeoutMs = kBusyTimeoutMs;
    // The next password change stops after this step and leaves the folder
    // as a kill there would (0 lets it run whole); the stop is used up.
    int passwordChangeStopStep = 0;
    // A column asked for by a name the table does not have asserts in a
    // debug build; tests of that mistake switch it off.
    bool assertOnUnknownColumn = true;

    // Long enough for a user's save on a large pantry.
    static constexpr int kBusyTimeoutMs = 10000;

private:
    // Counts one down when above 0; true when it reached 0 by that step.
    static bool countDown(std::atomic<int>& left);

    std::atomic<int> m_writesUntilFailure{0};
    std::atomic<int> m_writesUntilAction{0};
    std::function<void()> m_writeAction;
};

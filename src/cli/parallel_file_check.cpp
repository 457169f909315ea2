#include "cli/parallel_file_check.h"

#include "data/tmdb.h"

// A kitchen on a server has its settings file checked at the open and no
// other file to check.
ParallelFileCheck::ParallelFileCheck(const TMDB& mdb)
    : m_check(std::async(mdb.onServer() ? std::launch::deferred : std::launch::async,
                         [folder = mdb.Program_Dir, keys = mdb.checkKeys(), local = !mdb.onServer()] {
                             const std::optional<TMDB::OpenFailure> failure =
                                 local ? TMDB::checkFilesWhole(folder, *keys) : std::nullopt;
                             return failure ? failure->message() : QString();
                         })
                  .share()) {}

ParallelFileCheck::~ParallelFileCheck() {
    m_check.wait();
}

QString ParallelFileCheck::failure() {
    // A shared_future can be asked repeatedly; a plain future gives its result only once.
    return m_check.get();
}

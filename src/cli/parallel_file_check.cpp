#include "cli/parallel_file_check.h"

#include "data/db_password.h"
#include "data/tmdb.h"

namespace {
// The run's keys; fresh ones only for a data module that never connected.
std::shared_ptr<DbKeys> keysOf(const TMDB& mdb) {
    std::shared_ptr<DbKeys> keys = mdb.fileKeys();
    return keys ? keys : std::make_shared<DbKeys>(databasePassword());
}
} // namespace

// A kitchen on a server has its settings file checked at the open and no
// other file to check.
ParallelFileCheck::ParallelFileCheck(const TMDB& mdb)
    : m_check(std::async(mdb.onServer() ? std::launch::deferred : std::launch::async,
                         [folder = mdb.Program_Dir, keys = keysOf(mdb), local = !mdb.onServer()] {
                             const std::optional<TMDB::OpenFailure> failure =
                                 local ? TMDB::checkFilesWhole(folder, *keys) : std::nullopt;
                             return failure ? failure->message() : QString();
                         })
                  .share()) {}

ParallelFileCheck::~ParallelFileCheck() {
    m_check.wait();
}

QString ParallelFileCheck::failure() {
    return m_check.get();
}

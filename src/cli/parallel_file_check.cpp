#include "cli/parallel_file_check.h"

#include "data/db_password.h"
#include "data/tmdb.h"

ParallelFileCheck::ParallelFileCheck(const TMDB& mdb)
    : m_check(std::async(std::launch::async,
                         [folder = mdb.Program_Dir,
                          keys = mdb.fileKeys() ? mdb.fileKeys()
                                                : std::make_shared<DbKeys>(databasePassword())] {
                             const std::optional<TMDB::OpenFailure> failure =
                                 TMDB::checkFilesWhole(folder, *keys);
                             return failure ? failure->message() : QString();
                         })
                  .share()) {}

ParallelFileCheck::~ParallelFileCheck() {
    m_check.wait();
}

QString ParallelFileCheck::failure() {
    return m_check.get();
}

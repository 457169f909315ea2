#include "cli/parallel_file_check.h"

#include "data/db_password.h"
#include "data/tmdb.h"

ParallelFileCheck::ParallelFileCheck(const QString& folder)
    : m_check(std::async(std::launch::async, [folder, password = databasePassword()] {
                  const std::optional<TMDB::OpenFailure> failure =
                      TMDB::checkFilesWhole(folder, password);
                  return failure ? failure->message() : QString();
              }).share()) {}

ParallelFileCheck::~ParallelFileCheck() {
    m_check.wait();
}

QString ParallelFileCheck::failure() {
    return m_check.get();
}

// Backups: the bytes as a backup document, restored into a main and a
// settings file made once. A refused document leaves the files as they were;
// a restored one is written back and reads again.
#include "data/db_files.h"
#include "data/sql_database.h"
#include "fuzz_support.h"
#include "setup/backup.h"
#include "setup/db_creator.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

struct Files {
    SqlDatabase main;
    SqlDatabase settings;
    QByteArray backup; // of what the files hold now
};

Files& files() {
    static Files opened;
    return opened;
}

const QString kPassword = QStringLiteral("fuzz-secret");

void openFiles() {
    const QString dir = FuzzSupport::scratchFolder() + QLatin1Char('/');
    for (DbKind kind : {DbKind::Main, DbKind::Cust}) {
        const QString path = dir + DbFiles::fileName(kind);
        QString error;
        FuzzSupport::require(
            DbCreator::create(kind, path, kPassword, QStringLiteral("SR21"), &error), "harness",
            error);
        SqlDatabase& db = kind == DbKind::Main ? files().main : files().settings;
        FuzzSupport::require(db.open(path, kPassword, SqlDatabase::OpenMode::ExistingFile),
                             "harness", db.lastError());
    }
    QString error;
    files().backup = Backup::write(files().main, files().settings, &error);
    FuzzSupport::require(!files().backup.isEmpty(), "harness", error);
}

// Whether the document gets past the format and version, so that the
// reader may have begun to write.
bool claimsThisFormat(const QByteArray& bytes) {
    const QJsonObject root = QJsonDocument::fromJson(bytes).object();
    return root.value(QStringLiteral("format")).toString() == Backup::kFormatName &&
           root.value(QStringLiteral("version")).toDouble() == Backup::kFormatVersion;
}

QByteArray backupNow() {
    QString error;
    const QByteArray now = Backup::write(files().main, files().settings, &error);
    FuzzSupport::require(!now.isEmpty(), "backup", QStringLiteral("cannot be written: ") + error);
    return now;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    FuzzSupport::start(argc, argv);
    openFiles();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using FuzzSupport::require;
    const QByteArray bytes = FuzzSupport::bytesOf(data, size);
    Files& state = files();
    QString error;
    const bool restored = Backup::restore(bytes, state.main, state.settings, &error);
    require(!state.main.inTransaction() && !state.settings.inTransaction(), "backup",
            QStringLiteral("a transaction is left open"));
    if (!restored) {
        require(!error.isEmpty(), "backup", QStringLiteral("refused without a reason"));
        if (claimsThisFormat(bytes))
            require(backupNow() == state.backup, "backup",
                    QStringLiteral("refused (%1), yet the files changed").arg(error));
        return 0;
    }
    state.backup = backupNow();
    error.clear();
    require(Backup::restore(state.backup, state.main, state.settings, &error), "backup",
            QStringLiteral("its own backup of the restored files is refused: ") + error);
    require(backupNow() == state.backup, "backup",
            QStringLiteral("restoring its own backup changed the files"));
    return 0;
}

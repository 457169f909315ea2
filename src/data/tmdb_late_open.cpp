// The program's start opens the settings file before its main window and
// the main and USDA files beside it (setLateOpen): deriving a file's key is
// the slowest step of opening it, and the first paint needs the settings only.
#include "data/cust_settings_store.h"
#include "data/schema.h"
#include "data/tmdb.h"

struct TMDB::LateFiles {
    std::optional<OpenFailure> failure;
    SqlDatabase main;
    SqlDatabase usda;
    QString usdaRelease;
};

std::optional<TMDB::OpenFailure> TMDB::connectSettings() {
    DbKeys& keys = runKeys();
    if (auto failure =
            openFile(ADO_CUST, DbKind::Cust, filePath(DbKind::Cust), keys, keys.password()))
        return failure;
    // A file to migrate waits for the others: none is migrated before all
    // three are open and checked.
    const OpenFailure notAlone{DbKind::Cust, QStringLiteral("opened with the others")};
    if (ADO_CUST.schemaVersion() != Schema::currentVersion(DbKind::Cust) ||
        !Schema::holdsDatabase(ADO_CUST))
        return notAlone;
    if (m_wholeCheck && !Schema::damage(ADO_CUST).isEmpty())
        return notAlone;
    // Read aside: the main window may be built meanwhile, and it reads
    // Cust_Settings; DataModuleCreate takes them over.
    return ::loadCustSettings(ADO_CUST, m_settingsRead) ? std::nullopt
                                                        : std::optional<OpenFailure>(notAlone);
}

std::unique_ptr<TMDB::LateFiles> TMDB::openLateFiles(const QString& folder, DbKeys& keys,
                                                     bool wholeCheck, TestHooks* hooks) {
    auto files = std::make_unique<LateFiles>();
    files->failure = prepareFiles(
        {DbKind::Main, DbKind::Usda},
        [&files](DbKind kind) -> SqlDatabase& {
            return kind == DbKind::Main ? files->main : files->usda;
        },
        folder, keys, wholeCheck, hooks);
    if (files->failure) {
        files->main.close();
        files->usda.close();
        return files;
    }
    sizeMainCache(files->main);
    files->usdaRelease = readUsdaRelease(files->usda);
    return files;
}

void TMDB::beginLateOpen() {
    m_lateOpening = std::async(
        std::launch::async, [this, folder = Program_Dir, keys = m_keys, whole = m_wholeCheck,
                             hooks = m_testHooks] {
            std::unique_ptr<LateFiles> files = openLateFiles(folder, *keys, whole, hooks);
            // Taken over (or said) even while nothing uses the files.
            QMetaObject::invokeMethod(this, &TMDB::finishLateOpen, Qt::QueuedConnection);
            return files;
        });
    for (SqlDatabase* db : {&ADO_MAIN, &ADO_USDA})
        db->setPendingOpen([this] { finishLateOpen(); });
}

void TMDB::finishLateOpen() {
    ADO_MAIN.setPendingOpen(nullptr);
    ADO_USDA.setPendingOpen(nullptr);
    if (!m_lateOpening.valid())
        return;
    const std::unique_ptr<LateFiles> files = m_lateOpening.get();
    if (files->failure) {
        // Said from the event loop, not from inside whatever first used a file.
        QMetaObject::invokeMethod(
            this, [this, message = files->failure->message()] { emit lateOpenFailed(message); },
            Qt::QueuedConnection);
        return;
    }
    ADO_MAIN.takeOver(files->main);
    ADO_USDA.takeOver(files->usda);
    m_usdaRelease = files->usdaRelease;
}

QString TMDB::usdaRelease() const {
    ADO_USDA.awaitOpen();
    return m_usdaRelease;
}

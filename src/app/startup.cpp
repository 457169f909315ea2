#include "app/startup.h"

#include "app/app_settings.h"
#include "app/deferred_file_check.h"
#include "app/first_start.h"
#include "app/frm_main.h"
#include "app/frm_splash.h"
#include "app/graphical_session.h"
#include "app/program_arguments.h"
#include "app/program_identity.h"
#include "app/screen_table.h"
#include "data/kitchen_server.h"
#include "data/private_files.h"
#include "data/program_folder.h"
#include "data/system_keyring.h"
#include "data/tmdb.h"
#include "data/translations.h"
#include "setup/file_salts.h"
#include "setup/password_change.h"
#include "setup/process_start.h"
#include "ui/app_style.h"
#include "ui/dialogs.h"
#include "ui/menu_mnemonics.h"
#include "ui/run_context.h"
#include "ui/screen_fit.h"
#include "ui/standard_shortcuts.h"
#include "ui/wait_cursor.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>
#include <QTimer>
#include <memory>
#include <utility>

namespace {

constexpr int kFollowAfterStartMs = 1000;
void releaseSplash(Tfrm_splash* splash) {
    if (splash)
        splash->release();
}
} // namespace

bool startDataModule(RunContext& run, TMDB& mdb, Tfrm_splash* splash) {
    const QList<DbKind> missing = mdb.missingDbFiles();
    if (!missing.isEmpty()) {
        releaseSplash(splash);
        for (DbKind kind : missing)
            Dialogs::error(run,
                           QCoreApplication::translate("Startup", "Can not find database file: ") +
                               DbFiles::fileName(kind));
        return false;
    }
    TMDB::OpenFailure failure;
    bool created = false;
    {
        WaitCursor wait; // the files may be busy with another program's save for a while
        created = startProcess(mdb, &failure);
    }
    if (!created) {
        releaseSplash(splash);
        Dialogs::error(run, failure.message());
        return false;
    }
    setApplicationHints(mdb.Cust_Settings.Show_Hint);
    return true;
}

bool settleInterruptedPasswordChange(RunContext& run, const QString& folder) {
    const PasswordChange::Outcome settled = PasswordChange::recover(folder);
    if (settled.message.isEmpty())
        return settled.ok;

    if (settled.ok)
        Dialogs::notice(run, settled.message);
    else
        Dialogs::error(run, settled.message);
    return settled.ok;
}

bool settleDatabasePassword(RunContext& run, PasswordSession& passwords) {
    if (!passwords.fromKeyring())
        return true;
    {
        WaitCursor wait;      // the keyring's unlock prompt may be showing
        passwords.password(); // asked once, here
    }
    if (!passwords.keyringFailed())
        return true;

    const std::optional<QString> typed = Dialogs::password(
        run, QCoreApplication::applicationName(),
        passwords.notice() + QCoreApplication::translate("Startup", "\nDatabase password:"));
    if (!typed || typed->isEmpty())
        return false;
    passwords.setRunPassword(*typed);
    return true;
}

void reportFailuresAfterPaint(RunContext& run, TMDB& mdb, DeferredFileCheck* check) {
    // The whole check may find the file the late open could not open: the
    // first failure is said, and the program ends with it.
    const auto endWith = [&run, said = std::make_shared<bool>(false)](const QString& message) {
        if (std::exchange(*said, true))
            return;
        Dialogs::error(run, message);
        QCoreApplication::exit(1);
    };
    QObject::connect(&mdb, &TMDB::lateOpenFailed, &mdb, endWith);
    if (check)
        QObject::connect(check, &DeferredFileCheck::damaged, check, endWith);
}

DeferredFileCheck* laterFileCheck(QWidget* window, const QString& folder, TMDB& mdb) {
    return mdb.onServer() ? nullptr : new DeferredFileCheck(window, folder, mdb.checkKeys());
}

int runApplication(int argc, char* argv[]) {
    {
        QTextStream out(stdout);
        QTextStream err(stderr);
        if (const std::optional<int> answered = answerCommandLine(argc, argv, out, err))
            return *answered;
    }
    // Named before anything asks for the user's data folder.
    QCoreApplication::setApplicationName(QStringLiteral("Norvane Nutrient Calculator"));
    QCoreApplication::setOrganizationName(QStringLiteral("Norvane"));
    const QString executableDir = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
    const QString folder = ProgramFolder::choose(executableDir, ProgramFolder::userDataDir());
    // A shared kitchen's data is on its server: only the user's settings
    // file is local, and a first start makes that alone.
    const QString server = KitchenServer::setting();
    const bool firstStart =
        ProgramFolder::needsFirstStart(folder, executableDir, !server.isEmpty());
    // A folder made by an older version may be readable by other users.
    const bool ownFolder = QDir(folder) == QDir(executableDir);
    for (const QString& line : PrivateFiles::tightenDataFolder(folder, !ownFolder))
        qInfo().noquote() << line;
    // The keyring answers only once the application runs, and a password
    // change cut short is settled first; otherwise the databases are
    // connected while the toolkit starts.
    // The keyring is only asked once the application runs (below).
    SystemKeyring keyring(SystemKeyring::kUnlockPromptLimitMs);
    PasswordSession passwords(&keyring);
    const bool passwordFromKeyring = passwords.fromKeyring();
    TMDB mdb(folder, passwords);
    // The whole check of the user's files runs once the main window is
    // painted (DeferredFileCheck); a file about to be migrated is still
    // checked before anything is written to it.
    mdb.setWholeCheck(false);
    // Only the settings file is waited for before the main window; the main
    // and USDA files open beside it and are waited for at their first use.
    mdb.setLateOpen(true);
    // A shared kitchen's data on its server; a server that cannot be
    // reached ends the start with a message naming host, port and reason.
    mdb.setServer(server);
    // On a server the one local file is the small settings file: it is
    // checked whole as it opens, and no main or USDA file is looked for later.
    if (mdb.onServer())
        mdb.setWholeCheck(true);
    if (!firstStart && !passwordFromKeyring && !PasswordChange::interrupted(folder) &&
        !FileSalts::shared(folder))
        mdb.beginConnect();

    const std::unique_ptr<QApplication> application = makeApplication(argc, argv);
    QApplication& app = *application;
    // What the run holds beside its data, from its first box on; it outlives
    // the main window and every screen it hands itself to.
    RunContext context;
    installTranslations(app, executableDir);
    app.installEventFilter(new MenuMnemonicsFilter(&app));
    app.installEventFilter(new StandardShortcutsFilter(&app));
    app.installEventFilter(new ScreenFitFilter(&app));
    presentAsProgram();
    applyApplicationLook();
    if (!settleInterruptedPasswordChange(context, folder))
        return 1;
    if (passwordFromKeyring && !settleDatabasePassword(context, passwords))
        return 1;
    // Files of an earlier version get a key each before they are opened;
    // one that cannot keeps working as it is and is tried again next time.
    if (const PasswordChange::Outcome separated = FileSalts::separate(folder, passwords.password());
        !separated.message.isEmpty())
        (separated.ok ? qInfo() : qWarning()).noquote() << separated.message;
    if (firstStart &&
        !makeUserDataFolder(context, folder,
                            ProgramFolder::shippedFile(executableDir, QStringLiteral("usda")),
                            passwords.password(), mdb.onServer()))
        return 1;
    mdb.beginConnect();

    auto* splash = new Tfrm_splash;
    splash->FormShow();

    // Built while the settings file's key is derived; shown once it is open.
    Tfrm_main mainWindow(context, mdb);
    mainWindow.releaseAtFirstPaint(splash);
    if (!startDataModule(context, mdb, splash))
        return 1;

    // Every other screen is made on first use, so start-up waits for none.
    context.screens().setOwner(&mainWindow);
    registerScreens(context, mdb);
    reportFailuresAfterPaint(context, mdb, laterFileCheck(&mainWindow, folder, mdb));
    mainWindow.show();
    // Once the window stands (a late open of the files is then done), the
    // lists follow what other stations save.
    QTimer::singleShot(kFollowAfterStartMs, &mdb, [&mdb] { mdb.followOtherStations(); });
    const int result = app.exec();
    context.screens().reset();
    return result;
}

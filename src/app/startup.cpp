#include "app/startup.h"

#include "app/app_settings.h"
#include "app/app_style.h"
#include "app/dialogs.h"
#include "app/frm_browser.h"
#include "app/frm_main.h"
#include "app/frm_splash.h"
#include "data/tmdb.h"
#include "export/frm_excel.h"
#include "measures/frm_meas_list.h"
#include "tools/frm_calc.h"
#include "tools/frm_keyboard.h"
#include "usda/frm_usda_list.h"

#include <QApplication>
#include <QFileInfo>
#include <QTimer>

namespace {
void releaseSplash() {
    if (frm_splash)
        frm_splash->Release();
}
} // namespace

bool Start_Data_Module(TMDB& mdb) {
    const QList<DbKind> missing = mdb.Missing_Db_Files();
    if (!missing.isEmpty()) {
        releaseSplash();
        for (DbKind kind : missing)
            Dialogs::error(nullptr, QStringLiteral("Can not find database file: ") +
                                        DbFiles::fileName(kind));
        return false;
    }
    TMDB::Open_Failure failure;
    if (!mdb.DataModuleCreate(&failure)) {
        releaseSplash();
        Dialogs::error(nullptr, QStringLiteral("Can not open database file: %1\n%2")
                                    .arg(DbFiles::fileName(failure.file), failure.reason));
        return false;
    }
    Set_Application_Hints(Cust_Settings.Show_Hint);
    return true;
}

// In the start-up order; screens not built yet are left out. Creates only
// the screens that do not exist, so a command may call it first.
void Create_Screens() {
    if (!frm_calc)
        frm_calc = new Tfrm_calc(frm_main);
    if (!frm_keyboard)
        frm_keyboard = new Tfrm_keyboard(frm_main);
    if (!frm_meas_list)
        frm_meas_list = new Tfrm_meas_list(frm_main);
    if (!frm_usda_list)
        frm_usda_list = new Tfrm_usda_list(frm_main);
    if (!frm_excel)
        frm_excel = new Tfrm_excel(frm_main);
    if (!frm_browser)
        frm_browser = new Tfrm_browser(frm_main);
}

int Run_Application(int argc, char* argv[]) {
    // The databases are connected while the toolkit starts.
    TMDB mdb(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath());
    mdb.Begin_Connect();

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Norvane Nutrient Calculator"));
    QApplication::setOrganizationName(QStringLiteral("Norvane"));
    QApplication::setStyle(Create_App_Style());
    // The metric twin of the font the screens were laid out for.
    QApplication::setFont(QFont(QStringLiteral("Liberation Sans"), 9));

    frm_splash = new Tfrm_splash;
    frm_splash->FormShow();

    MDB = &mdb;
    if (!Start_Data_Module(mdb))
        return 1;

    Tfrm_main mainWindow;
    frm_main = &mainWindow;
    // The hidden screens are made right after the main window is first
    // painted, before any command can reach them, so the window shows sooner.
    mainWindow.show();
    QTimer::singleShot(0, &mainWindow, Create_Screens);
    const int result = app.exec();
    frm_main = nullptr;
    frm_browser = nullptr;
    frm_calc = nullptr;
    frm_keyboard = nullptr;
    frm_excel = nullptr;
    return result;
}

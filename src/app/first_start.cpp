/*
 * Fills a user's folder with the database files it lacks behind a modal progress box, then says
 * how it went. The kinds of file are settled first, and the maker reports back through a small
 * function that moves the bar. Its result then decides between an error box with false and a
 * notice with true.
 */
#include "app/first_start.h"

#include "data/db_files.h"
#include "data/program_folder.h"
#include "setup/data_folder_maker.h"
#include "ui/dialogs.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProgressDialog>

bool makeUserDataFolder(RunContext& run, const QString& folder, const QString& usdaSource,
                        const QString& password, bool onServer) {
    const QList<DbKind> kinds = onServer ? QList<DbKind>{DbKind::Cust} : DbFiles::allKinds();
    // The empty cancel text leaves the box without a Cancel button. The range of 3 only holds
    // until the first step sets the real one.
    QProgressDialog progress(
        QCoreApplication::translate("FirstStart", "Preparing your Norvane data..."), QString(), 0,
        3);
    progress.setWindowTitle(QApplication::applicationName());
    // Without this the box would wait out Qt's default delay before showing.
    progress.setMinimumDuration(0);
    progress.setWindowModality(Qt::ApplicationModal);
    // The bar counts each file as 100, so a long USDA import moves it too.
    const auto step = [&progress](const QString& text, int index, int count, int percent) {
        // The maximum goes first, since 150 would overrun the starting range of 3. Halfway through
        // the second of three files the bar stands at 1 * 100 + 50 = 150 of 300.
        progress.setMaximum(count * 100);
        progress.setValue(index * 100 + percent);
        progress.setLabelText(text + QStringLiteral("..."));
        QApplication::processEvents();
    };
    const DataFolderMaker::Result made =
        DataFolderMaker::makeMissing(folder, usdaSource, QString(), password, step, kinds);
    // Reaching the maximum makes the box reset and hide itself, so it is gone before either
    // message below opens, after a failure too.
    progress.setValue(progress.maximum());
    if (!made.ok) {
        // Nothing half made stays behind: the next start tries again.
        for (DbKind kind : kinds)
            QFile::remove(QDir(folder).filePath(DbFiles::fileName(kind)));
        Dialogs::error(
            run, QCoreApplication::translate("FirstStart",
                                             "Your Norvane data could not be prepared in %1\n%2")
                     .arg(QDir::toNativeSeparators(folder), made.errors.join(QLatin1Char('\n'))));
        return false;
    }
    Dialogs::notice(
        run, onServer ? QCoreApplication::translate(
                            "FirstStart", "Your Norvane settings are kept in %1\nThe kitchen's "
                                          "pantry, recipes, meals and groups are on its server.")
                            .arg(QDir::toNativeSeparators(folder))
                      : QCoreApplication::translate(
                            "FirstStart", "Your Norvane data is kept in %1\nBack up "
                                          "NORVANE_MAIN.mdb and NORVANE_CUST.mdb there to keep "
                                          "your work.")
                            .arg(QDir::toNativeSeparators(folder)));
    return true;
}

// The programs the window starts (the browser's opener, a calculator, the
// spreadsheet program and the helper asked which one handles a type) never
// receive the database password's environment variable.
#include "app/frm_main.h"
#include "app/screen_table.h"
#include "data/tmdb.h"
#include "gui_test_support.h"
#include "ui/dialogs.h"
#include "ui/model_export.h"
#include "ui/opener.h"
#include "ui/run_context.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

namespace {

// A stand-in program that appends its arguments and its whole environment
// to <name>.log beside it, each run ended by a line "end".
void addStandIn(const QTemporaryDir& bin, const QString& name, const QByteArray& answer = {}) {
    QFile script(bin.filePath(name));
    QVERIFY(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\n{ echo \"args: $*\"; /usr/bin/env; echo end; } >> \"$0.log\"\n" +
                 answer);
    script.close();
    QVERIFY(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
}

// The runs a stand-in logged, each its arguments and environment lines.
QList<QStringList> runsOf(const QTemporaryDir& bin, const QString& name) {
    QFile log(bin.filePath(name + ".log"));
    if (!log.open(QIODevice::ReadOnly))
        return {};
    QList<QStringList> runs{{}};
    for (const QString& line : QString::fromUtf8(log.readAll()).split('\n', Qt::SkipEmptyParts)) {
        if (line == QLatin1String("end"))
            runs << QStringList();
        else
            runs.last() << line;
    }
    runs.removeLast(); // after the last "end", or a run still writing
    return runs;
}

} // namespace

class TestChildEnvironment : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { enterGuiTestMode(); }
    void cleanup() { QCOMPARE(Dialogs::Testing::pendingAnswers(), 0); }

    void no_program_started_sees_the_password() {
        TestDatabases db;
        QVERIFY(db.open());
        Tfrm_main window(testRun(), db.mdb());
        testRun().screens().setOwner(&window);
        registerScreens(testRun(), db.mdb());
        window.show();
        testRun().replaceOpener(nullptr); // the desktop's own opener

        QTemporaryDir bin;
        addStandIn(bin, "xdg-open");
        addStandIn(bin, "xdg-mime", "echo stand-in.desktop\n");
        addStandIn(bin, "gnome-calculator");
        const QByteArray path = qgetenv("PATH");
        qputenv("PATH", bin.path().toUtf8());
        qputenv("NORVANE_DB_PASSWORD", "test-secret");
        window.action("menu_help_website")->trigger();
        window.action("Menu_Tools_Calc")->trigger();
        QTableWidget grid(1, 1);
        grid.setItem(0, 0, new QTableWidgetItem("Flour"));
        // The workbook's folder is made under the temporary folder: one of
        // the test's own, so the path it is opened by is known whole.
        QTemporaryDir temp;
        const std::optional<QByteArray> tempSetting =
            qEnvironmentVariableIsSet("TMPDIR") ? std::optional(qgetenv("TMPDIR")) : std::nullopt;
        qputenv("TMPDIR", temp.path().toUtf8());
        Export_Grid(db.mdb().Cust_Settings, "Pantry", &grid, ExportTarget::Spreadsheet);
        if (tempSetting)
            qputenv("TMPDIR", *tempSetting);
        else
            qunsetenv("TMPDIR");
        qputenv("PATH", path);
        const QStringList exports = QDir(temp.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        QCOMPARE(exports.size(), 1);
        QCOMPARE(Dialogs::Testing::shownTexts(), QStringList());

        QTRY_COMPARE(runsOf(bin, "xdg-open").size(), 2);
        QTRY_COMPARE(runsOf(bin, "gnome-calculator").size(), 1);
        const QList<QStringList> opened = runsOf(bin, "xdg-open");
        QCOMPARE(opened.at(0).first(), "args: " + window.lbl_website->text());
        QCOMPARE(opened.at(1).first(),
                 "args: " + temp.path() + "/" + exports.first() + "/Pantry.xlsx");
        const QList<QStringList> asked = runsOf(bin, "xdg-mime"); // before each opening
        QCOMPARE(asked.size(), 2);
        QCOMPARE(asked.at(0).first(), QStringLiteral("args: query default x-scheme-handler/https"));
        for (const QString& program : QStringList{"xdg-open", "xdg-mime", "gnome-calculator"})
            for (const QStringList& run : runsOf(bin, program)) {
                QVERIFY2(run.filter(QRegularExpression("^NORVANE_DB_PASSWORD=")).isEmpty(),
                         qPrintable(program));
                QVERIFY(run.contains("PATH=" + bin.path())); // the rest of it is passed on
            }
    }
};

QTEST_MAIN(TestChildEnvironment)
#include "tst_child_environment.moc"

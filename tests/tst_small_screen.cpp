// A 1280 x 800 screen at twice the size (640 x 400 to the windows): every
// window of the program, at its smallest, fits on it with the window
// manager's title bar and borders, so none runs off the screen.
#include "app/frm_about_box.h"
#include "app/frm_main.h"
#include "app/frm_pref_misc.h"
#include "app/screen_table.h"
#include "data/tmdb.h"
#include "gui_test_support.h"
#include "pantry/frm_pantry_edit.h"
#include "ui/app_style.h"
#include "ui/frm_calc.h"
#include "ui/frm_keyboard.h"
#include "ui/run_context.h"
#include "ui/screen_fit.h"
#include "ui/screen_names.h"

#include <QApplication>
#include <QFile>
#include <QLayout>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {
// A title bar and thin borders in the screen's own pixels, as a window
// manager draws them whatever the program's scale.
constexpr QMargins kFrameInDevicePixels(4, 32, 4, 4);

// The frame around the window as shown; for one not shown, a usual one.
QMargins frameOf(const QWidget* window) {
    const QRect inner = window->geometry();
    const QRect outer = window->frameGeometry();
    if (outer != inner)
        return QMargins(inner.left() - outer.left(), inner.top() - outer.top(),
                        outer.right() - inner.right(), outer.bottom() - inner.bottom());
    return (QMarginsF(kFrameInDevicePixels) / window->screen()->devicePixelRatio()).toMargins();
}

// How small the window can be made once it is fitted to its screen as the
// program fits each window it shows: its layout, once in force, sets the
// window's minimum where the window sets none of its own.
QSize leastSize(QWidget* window) {
    if (QLayout* layout = window->layout())
        layout->activate();
    fitOnScreen(window);
    return window->minimumSize();
}
} // namespace

class TestSmallScreen : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabases> db;

    // "name: width x height" of each window that does not fit.
    QStringList tooLarge(const QList<QWidget*>& windows) const {
        QStringList found;
        for (QWidget* window : windows) {
            const QSize least = leastSize(window).grownBy(frameOf(window));
            const QSize room = window->screen()->availableGeometry().size();
            if (least.width() > room.width() || least.height() > room.height())
                found << QStringLiteral("%1: %2 x %3")
                             .arg(window->objectName())
                             .arg(least.width())
                             .arg(least.height());
        }
        return found;
    }

private slots:
    void initTestCase() {
        enterGuiTestMode();
        applyApplicationLook(); // the style and font the windows are laid out in
        const QScreen* screen = QGuiApplication::primaryScreen();
        QCOMPARE(screen->availableGeometry().size(), QSize(640, 400));
        QCOMPARE(screen->devicePixelRatio(), 2.0);
    }
    void init() { db = openFreshGuiDatabases(); }

    void every_window_fits_at_its_smallest() {
        Tfrm_main main(testRun(), db->mdb());
        testRun().screens().setOwner(&main);
        registerScreens(testRun(), db->mdb());
        QList<QWidget*> windows{&main};
        for (const QString& name : testRun().screens().names())
            if (QWidget* window = testRun().screens().screen(name))
                windows << window;
        Tfrm_pref_misc preferences(db->mdb(), &main);
        Tfrm_about_box about(db->mdb().Cust_Settings, &main);
        Tfrm_calc calculator(&main);
        Tfrm_keyboard keyboard(&main);
        windows << &preferences << &about << &calculator << &keyboard;
        QVERIFY(windows.size() > 25);
        const QStringList found = tooLarge(windows);
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QStringLiteral("; "))));
        testRun().screens().reset();
    }

    // As it opens for a new item, with the notes' full height of that look.
    void the_pantry_editor_fits_as_it_opens() {
        Tfrm_main main(testRun(), db->mdb());
        testRun().screens().setOwner(&main);
        registerScreens(testRun(), db->mdb());
        auto* editor = testRun().screens().screen<Tfrm_pantry_edit>(ScreenName::frm_pantry_edit);
        QVERIFY(editor);
        QStringList found{QStringLiteral("not opened")};
        QTimer::singleShot(0, this, [&] {
            if (QApplication::activeModalWidget() != editor)
                return;
            found = tooLarge({editor});
            editor->reject();
        });
        editor->Edit_Pantry_Item(PantryEditMode::New, QString());
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QStringLiteral("; "))));
        testRun().screens().reset();
    }
};

int main(int argc, char** argv) {
    // The offscreen screen as the test wants it, the scale as a user sets it.
    QTemporaryDir dir;
    const QString config = dir.filePath(QStringLiteral("screen.json"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(R"({"screens": [{"name": "small", "x": 0, "y": 0, "width": 1280,)"
                   R"( "height": 800, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})") < 0)
        return 1;
    file.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.toLocal8Bit());
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    TestSmallScreen test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_small_screen.moc"

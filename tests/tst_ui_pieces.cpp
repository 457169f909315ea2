// The shared pieces every screen is built from: typed dialog answers, the
// screen registry, decimal-aligned figure cells, the nutrient View menu,
// the editor frame and the double-click launchers.
#include "data/desktop_layout.h"
#include "data/tmdb.h"
#include "gui_test_support.h"
#include "nutrition/nutrient_selection.h"
#include "ui/dialogs.h"
#include "ui/editor_window.h"
#include "ui/entry_launchers.h"
#include "ui/figure_cells.h"
#include "ui/list_window.h"
#include "ui/menu_mnemonics.h"
#include "ui/nutrient_view_menu.h"
#include "ui/placement.h"
#include "ui/run_context.h"
#include "ui/screen_fit.h"
#include "ui/screen_registry.h"

#include <QAction>
#include <QFontMetrics>
#include <QImage>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QScreen>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <QWindow>

namespace {
// The rightmost column with ink in it.
int rightmostInk(const QImage& image) {
    // Goes from the right edge inwards and stops at the first column with a pixel darker than mid
    // grey, so faint smoothing at a glyph's edge does not count. In a cell 120 wide the first
    // column tried is 119.
    for (int x = image.width() - 1; x >= 0; --x)
        for (int y = 0; y < image.height(); ++y)
            if (qGray(image.pixel(x, y)) < 128)
                return x;
    // No ink at all; a caller comparing two results has to rule this out first.
    return -1;
}
} // namespace

// init() clears the harness state and the failures list before each test and each data row. A
// window whose dialogs are to be answered here is first carried by testRun(), which is how its
// boxes find the queued answers.
class TestUiPieces : public QObject {
    Q_OBJECT

    QStringList failures;

private slots:
    void initTestCase() { enterGuiTestMode(); }

    void centring_keeps_a_size_the_window_was_given() {
        QWidget sized;
        sized.resize(600, 440);
        centreOnScreen(&sized);
        QCOMPARE(sized.size(), QSize(600, 440));
    }

    void menu_bars_get_mnemonics_on_their_first_free_letter() {
        QWidget window;
        auto* bar = new QMenuBar(&window);
        bar->addMenu("Item");
        bar->addMenu("Import");
        bar->addMenu("&Export"); // its own stays
        bar->addMenu("Edit");
        bar->addAction("Close");
        bar->addMenu("Ii"); // no letter left: none
        MenuMnemonicsFilter filter;
        // The entries are in place before the filter, and the filter is there only while show()
        // runs, so the marks come from the events of showing the window. Taking it off again keeps
        // it from later windows.
        qApp->installEventFilter(&filter);
        window.show();
        qApp->removeEventFilter(&filter);
        QStringList texts;
        for (const QAction* entry : bar->actions())
            texts << entry->text();
        QCOMPARE(texts, (QStringList{"&Item", "I&mport", "&Export", "E&dit", "Close", "Ii"}));
    }
    void init() {
        resetGuiState();
        failures.clear();
    }

    void a_frame_larger_than_the_screen_is_placed_within_it_data() {
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<QRect>("placed");
        const QRect screen(0, 0, 1280, 800);
        // Width and height both fit, so the frame stays although it ends at 1600 by 1000, past the
        // screen's 1280 by 800.
        QTest::newRow("fits: kept where it is, even partly off") << QRect(1200, 700, 400, 300)
                                                                 << QRect(1200, 700, 400, 300);
        QTest::newRow("too wide") << QRect(300, 100, 1400, 500) << QRect(0, 100, 1280, 500);
        QTest::newRow("too tall, low") << QRect(100, 400, 600, 900) << QRect(100, 0, 600, 800);
        QTest::newRow("too large, off the top left")
            << QRect(-50, -40, 2560, 1600) << QRect(0, 0, 1280, 800);
        // The height is cut to 800. The width fits, but 1000 + 600 passes the edge at 1280, so x
        // moves back to 1280 - 600 = 680.
        QTest::newRow("too tall, near the right edge")
            << QRect(1000, 0, 600, 1000) << QRect(680, 0, 600, 800);
    }
    void a_frame_larger_than_the_screen_is_placed_within_it() {
        QFETCH(QRect, frame);
        QTEST(DesktopLayout::frameWithin(frame, QRect(0, 0, 1280, 800)), "placed");
    }

    // A window made for a larger screen opens wholly on the one it has.
    void a_window_larger_than_its_screen_opens_within_it() {
        ScreenFitFilter filter;
        qApp->installEventFilter(&filter);
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        QWidget large;
        large.resize(screen.width() + 500, screen.height() + 300);
        large.move(screen.topLeft() + QPoint(200, 100));
        QWidget small;
        small.resize(300, 200);
        small.move(screen.topLeft() + QPoint(40, 30));
        large.show();
        small.show();
        qApp->removeEventFilter(&filter);
        // frameGeometry() counts the title bar and borders where there are any, so these have to
        // lie on the screen as well.
        QVERIFY2(screen.contains(large.frameGeometry()), qPrintable(QStringLiteral("%1,%2 %3x%4").arg(
                     large.frameGeometry().x()).arg(large.frameGeometry().y())
                     .arg(large.frameGeometry().width()).arg(large.frameGeometry().height())));
        QCOMPARE(small.pos(), screen.topLeft() + QPoint(40, 30));
        QCOMPARE(small.size(), QSize(300, 200));
    }

    // A box takes the queued answer even when its type is wrong: confirm() uses up the input
    // answer, so the input box after it finds the queue empty. Each mismatch gives a neutral
    // result (false, no value, empty name) and one report to the failure handler.
    void answers_are_typed_and_a_missing_one_is_reported() {
        QWidget window;
        testRun().carry(&window);
        Dialogs::Testing::setFailureHandler([this](const QString& m) { failures << m; });
        Dialogs::Testing::answerInput("yes");
        QVERIFY(!Dialogs::confirm(&window, "Delete: cup")); // an input answer is no Yes
        QVERIFY(!Dialogs::input(&window, "Name", "New name:").has_value()); // none queued
        Dialogs::Testing::answerConfirm(true);
        QVERIFY(Dialogs::saveFileName(&window, "Save As", "", "").isEmpty());
        Dialogs::Testing::answerSaveFile("/tmp/x.csv");
        QCOMPARE(Dialogs::saveFileName(&window, "Save As", "", ""), QStringLiteral("/tmp/x.csv"));
        enterGuiTestMode(); // the harness's own handler again
        QCOMPARE(failures.size(), 3);
        QCOMPARE(
            failures.join(u'\n'),
            QStringLiteral("The confirm box got the answer queued for the input box: Delete: cup\n"
                           "The input box opened with no answer queued: New name:\n"
                           "The save box got the answer queued for the confirm box: Save As"));
    }

    // A box takes the answers of the run its window belongs to: through the
    // parent chain, past a window to the one it was shown over, or the
    // screens the run's registry made; never those of another run, nor of a
    // run that has ended.
    void boxes_go_to_the_run_their_window_belongs_to() {
        RunContext other;
        other.dialogAnswers().enable();
        QWidget window;
        testRun().carry(&window);
        QWidget otherWindow;
        other.carry(&otherWindow);
        auto* field = new QLineEdit(new QWidget(&window));
        QWidget shownOver; // no parent, only shown over the run's window
        // winId() creates the native window; without it windowHandle() is null and there is
        // nothing to set a transient parent on.
        window.winId();
        shownOver.winId();
        shownOver.windowHandle()->setTransientParent(window.windowHandle());
        other.screens().add("frm_other", [](QWidget*) { return new QWidget; });
        QWidget* otherScreen = other.screens().screen("frm_other");

        Dialogs::error(field, "from a field");
        Dialogs::notice(&shownOver, "over the window");
        Dialogs::error(otherScreen, "from the other run's screen");
        Dialogs::notice(&otherWindow, "from the other run's window");
        QCOMPARE(shownBoxes(),
                 (QStringList{"error: from a field []", "notice: over the window []"}));
        QStringList otherShown;
        for (const Dialogs::Testing::Shown& box : other.dialogAnswers().shown())
            otherShown << box.text;
        QCOMPARE(otherShown,
                 (QStringList{"from the other run's screen", "from the other run's window"}));

        QCOMPARE(RunContext::of(&window), &testRun());
        // Held by pointer so that the run can end before the widget it carries; of() must then
        // give null, not the address of the destroyed run.
        auto ended = std::make_unique<RunContext>();
        QWidget leftOver;
        ended->carry(&leftOver);
        QCOMPARE(RunContext::of(&leftOver), ended.get());
        ended.reset();
        QCOMPARE(RunContext::of(&leftOver), nullptr);
        QCOMPARE(RunContext::of(nullptr), nullptr);
    }

    // Enter on a question answers its default button: where Yes throws the
    // user's work away, that is No.
    void enter_keeps_the_work_when_a_question_would_throw_it_away_data() {
        QTest::addColumn<bool>("keepsWork");
        QTest::addColumn<int>("answer");
        QTest::newRow("close without saving") << true << int(QMessageBox::No);
        QTest::newRow("a plain question") << false << int(QMessageBox::Yes);
    }
    void enter_keeps_the_work_when_a_question_would_throw_it_away() {
        QFETCH(bool, keepsWork);
        const std::unique_ptr<QMessageBox> box =
            Dialogs::questionBox(nullptr, "Do you want to close without saving?", keepsWork);
        // Shown with show(), not exec(), which would block in its own event loop before the key
        // could be sent.
        box->show();
        QVERIFY(QTest::qWaitForWindowExposed(box.get()));
        QTest::keyClick(box.get(), Qt::Key_Return);
        QTEST(box->result(), "answer");
    }

    // The variable made counts the calls of all three makers, so the test sees when a screen is
    // really built: not on add(), on the first screen(), and again after a deletion.
    void the_registry_makes_screens_on_first_use_and_again_after_they_go() {
        ScreenRegistry registry;
        int made = 0;
        registry.add(
            "frm_b",
            [&](QWidget*) {
                ++made;
                return new QWidget;
            },
            true);
        // Without the last argument the screen is left out of layoutNames().
        registry.add("frm_helper", [&](QWidget*) {
            ++made;
            return new QWidget;
        });
        registry.add(
            "frm_a",
            [&](QWidget*) {
                ++made;
                return new QWidget;
            },
            true);
        // The order is that of add(), not the alphabet: frm_b comes first.
        QCOMPARE(registry.layoutNames(), (QStringList{"frm_b", "frm_a"}));
        QCOMPARE(made, 0);
        QVERIFY(!registry.existing("frm_a") && !registry.screen("frm_unknown"));
        QWidget* a = registry.screen("frm_a");
        QCOMPARE(registry.screen("frm_a"), a);
        QCOMPARE(a->objectName(), QStringLiteral("frm_a"));
        registry.screen("frm_b");
        // frm_a was built first, yet frm_b leads: this list too follows the order of add().
        QCOMPARE(registry.existingScreens(), (QList<QWidget*>{registry.existing("frm_b"), a}));
        // Deleted behind the registry's back: it has to notice, or existing() would hand out a
        // dangling pointer. The next screen() builds a new one, the third after a and b.
        delete a;
        QVERIFY(!registry.existing("frm_a"));
        QVERIFY(registry.screen("frm_a"));
        QCOMPARE(made, 3);
        registry.reset();
        QVERIFY(registry.names().isEmpty());
    }

    void figure_columns_align_on_the_decimal_point() {
        const QFont font(QStringLiteral("Liberation Sans"), 9);
        const QFontMetrics metrics(font);
        FigureWidths widths;
        // The prefix runs up to and including the separator, leading spaces counted; a text
        // without one has width 0. The expected widths are measured in the same font, so they hold
        // whatever font the system puts in its place.
        QCOMPARE(widths.prefixWidth(font, "12"), 0);
        QCOMPARE(widths.prefixWidth(font, "  12.50"), metrics.horizontalAdvance("  12."));
        QCOMPARE(widths.prefixWidth(font, " 05/06/2021", '/'), metrics.horizontalAdvance(" 05/"));
        // The widest prefix of the column wins, here that of 123.40; the empty text and x have no
        // point and add nothing.
        const int width = widths.alignmentWidth(font, {"    0.25", "  123.40", "", "x"});
        QCOMPARE(width, metrics.horizontalAdvance("  123."));
        // Texts with different integer parts end at the same pixel when their
        // decimals agree: the points line up.
        QList<int> edges;
        for (const QString& text : {QStringLiteral("    1.50"), QStringLiteral("  100.50")}) {
            // A new QImage has undefined pixels, so drawFigureCell() has to lay the white
            // background itself before ink can be told from it.
            QImage cell(120, 20, QImage::Format_RGB32);
            QPainter painter(&cell);
            painter.setFont(font);
            drawFigureCell(painter, cell.rect(), text, width, widths.prefixWidth(font, text),
                           {Qt::white, Qt::black});
            painter.end();
            edges << rightmostInk(cell);
        }
        // Two blank cells would both give -1 and pass the comparison below.
        QVERIFY(edges.at(0) > 0);
        QCOMPARE(edges.at(0), edges.at(1));
    }

    void figure_colours_follow_the_three_schemes_data() {
        QTest::addColumn<int>("scheme");
        QTest::addColumn<bool>("current");
        QTest::addColumn<bool>("editable");
        QTest::addColumn<QColor>("background");
        QTest::addColumn<QColor>("text");
        const QColor cream(0xFF, 0xFB, 0xF0), silver(0xC0, 0xC0, 0xC0), navy(0, 0, 0x80);
        const int analysis = int(FigureScheme::Analysis),
                  highlight = int(FigureScheme::Highlight),
                  editable = int(FigureScheme::Editable);
        // Analysis marks the current cell in silver with black text, where the other two use navy
        // and white. Its rows and those of Highlight pass editable as true, so they say nothing
        // about false.
        QTest::newRow("analysis, current")
            << analysis << true << true << silver << QColor(Qt::black);
        QTest::newRow("analysis, other") << analysis << false << true << cream << QColor(Qt::black);
        QTest::newRow("highlight, current")
            << highlight << true << true << navy << QColor(Qt::white);
        QTest::newRow("highlight, other")
            << highlight << false << true << cream << QColor(Qt::black);
        QTest::newRow("editable, current") << editable << true << true << navy << QColor(Qt::white);
        QTest::newRow("editable, other") << editable << false << true << cream << QColor(Qt::black);
        // A cell of the Editable scheme that cannot be edited is silver whether current or not:
        // being tied wins over the mark for the current cell.
        QTest::newRow("tied, current") << editable << true << false << silver << QColor(Qt::black);
        QTest::newRow("tied, other") << editable << false << false << silver << QColor(Qt::black);
    }
    void figure_colours_follow_the_three_schemes() {
        QFETCH(int, scheme);
        QFETCH(bool, current);
        QFETCH(bool, editable);
        const FigureColours colours = figureColoursFor(FigureScheme(scheme), current, editable);
        QTEST(colours.background, "background");
        QTEST(colours.text, "text");
    }

    void the_view_menu_switches_only_to_the_other_item() {
        const NutrientSelectionType selection = defaultNutrientSelection();
        QMenuBar bar;
        NutrientViewMenu view(&bar, selection);
        QSignalSpy changed(&view, &NutrientViewMenu::viewChanged);
        QVERIFY(child<QAction>(&bar, "menu_view_my_nutr")->isChecked());
        QCOMPARE(view.shownNutrients().size(), selection.shownCount);
        // A lone checkable action would uncheck itself here; the menu has to keep one item checked
        // and stay silent.
        view.menu_view_my_nutr->trigger(); // already checked: nothing
        QCOMPARE(changed.size(), 0);
        QVERIFY(view.menu_view_my_nutr->isChecked());
        view.menu_view_all_nutr->trigger();
        QCOMPARE(changed.size(), 1);
        QVERIFY(view.allNutrients() && !view.menu_view_my_nutr->isChecked());
        QCOMPARE(view.shownNutrients().size(), 45);
        // The Hide list follows the Show list, in the user's order.
        QCOMPARE(view.shownNutrients().value(selection.shownCount),
                 selection.order[size_t(selection.shownCount)]);
        view.menu_view_all_nutr->trigger();
        QCOMPARE(changed.size(), 1);
    }

    // confirmOpenAnother() returns true when the work may go, and then clears the altered mark; a
    // No keeps both mark and window. That is why setAltered() is called again after the first,
    // unasked call.
    void the_editor_frame_asks_before_dropping_work() {
        EditorWindow editor("frm_test_edit", "meal", nullptr);
        testRun().carry(&editor);
        editor.setAltered();
        QVERIFY(editor.confirmOpenAnother()); // not on screen: no question
        QVERIFY(!editor.altered());
        editor.show();
        editor.setAltered();
        Dialogs::Testing::answerConfirm(false);
        QVERIFY(!editor.confirmOpenAnother());
        QVERIFY(editor.altered());
        Dialogs::Testing::answerConfirm(false);
        // close() asks too: on No the window stays up with its work, on Yes it goes.
        editor.close();
        QVERIFY(editor.isVisible());
        Dialogs::Testing::answerConfirm(true);
        editor.close();
        QVERIFY(!editor.isVisible());
        // Three questions for four attempts: the one made off screen asked nothing. The word meal
        // comes from the constructor.
        QCOMPARE(
            Dialogs::Testing::shownTexts(),
            (QStringList{"Current meal has been altered, do you want to continue without saving?",
                         "Do you want to close without saving?",
                         "Do you want to close without saving?"}));
    }

    void counts_and_double_clicks() {
        QStatusBar status;
        showCountIn(&status, 1);
        QCOMPARE(status.currentMessage(), QStringLiteral(" 1 item"));
        showCountIn(&status, 3, "recipe", "recipes");
        QCOMPARE(status.currentMessage(), QStringLiteral(" 3 recipes"));

        QLineEdit field;
        int clicks = 0;
        onDoubleClick(&field, [&] { ++clicks; });
        // mouseDClick() sends ordinary presses along with the double-click, and these must not run
        // the action.
        QTest::mouseDClick(&field, Qt::LeftButton);
        QCOMPARE(clicks, 1);
    }
};

QTEST_MAIN(TestUiPieces)
#include "tst_ui_pieces.moc"

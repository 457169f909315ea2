// Every window read under a light and a dark desktop palette: the text of
// each label, button, edit box, list entry, grid cell, menu bar and status
// bar keeps a contrast of at least 4.5:1 with the ground it is painted on,
// wherever a window fixes that ground.
#include "app/frm_about_box.h"
#include "app/frm_main.h"
#include "app/frm_pref_misc.h"
#include "app/frm_splash.h"
#include "app/screen_table.h"
#include "gui_test_support.h"
#include "pantry/frm_pantry_edit.h"
#include "recipe_fixture.h"
#include "recipes/frm_rcpe_list.h"
#include "ui/frm_calc.h"
#include "ui/frm_keyboard.h"
#include "ui/screen_names.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <cmath>

namespace {

// Relative luminance and contrast ratio as the accessibility guidelines define them.
double luminance(QRgb colour) {
    // Undoes the screen's gamma so that channels can be added as light, 0 to 1. Values up to 10
    // (10 / 255 = 0.0392) take the straight part near black, the rest the power curve: 0x35 gives
    // 53 / 255 = 0.208 and then about 0.036.
    const auto channel = [](int value) {
        const double c = value / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    // The weights add up to 1, so black gives 0, white gives 1 and a grey gives its channel value
    // unchanged.
    return 0.2126 * channel(qRed(colour)) + 0.7152 * channel(qGreen(colour)) +
           0.0722 * channel(qBlue(colour));
}

// The order of the arguments does not matter. Equal colours give 1, black on white 1.05 / 0.05 =
// 21, and the 0.05 keeps the divisor above zero for black. The dark palette's text on its window
// colour gives about 0.904 / 0.086 = 10.6.
double contrast(QRgb a, QRgb b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

// A dark theme's palette, as Adwaita dark has it.
QPalette darkPalette() {
    // This constructor derives the roles that are not set below from the one button colour.
    QPalette dark(QColor(0x35, 0x35, 0x35));
    const QColor text(0xEE, 0xEE, 0xEC);
    // Without a colour group, setColor() changes the active, inactive and disabled groups alike.
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText,
                      QPalette::ToolTipText, QPalette::BrightText})
        dark.setColor(role, text);
    dark.setColor(QPalette::Window, QColor(0x35, 0x35, 0x35));
    dark.setColor(QPalette::Base, QColor(0x2D, 0x2D, 0x2D));
    dark.setColor(QPalette::AlternateBase, QColor(0x3A, 0x3A, 0x3A));
    dark.setColor(QPalette::ToolTipBase, QColor(0x26, 0x26, 0x26));
    dark.setColor(QPalette::Highlight, QColor(0x15, 0x53, 0x9E));
    dark.setColor(QPalette::HighlightedText, Qt::white);
    dark.setColor(QPalette::PlaceholderText, QColor(0x91, 0x91, 0x91));
    return dark;
}

// What a piece of text shows: the ground (the commonest colour of the
// picture around the text) and the colour of the text on it (the one
// that stands out most from the ground).
struct Shown {
    QRgb ground = 0;
    QRgb text = 0;
    // 1 is the contrast of a colour with itself. An area of a single colour leaves it there, so
    // text that cannot be told from its ground counts as a fault.
    double ratio = 1;
};

// Works on rendered pixels, so it sees what style sheets, palettes and own painting add up to. The
// area has to fit the text closely but still hold more ground than strokes, or the commonest
// colour would not be the ground.
Shown shownAt(QWidget* widget, const QRect& area) {
    // One fixed format makes the pixels comparable. The mask further down drops the unused top
    // byte, which could otherwise split one colour into two counts.
    const QImage picture = widget->grab(area).toImage().convertToFormat(QImage::Format_RGB32);
    QHash<QRgb, int> counts;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            ++counts[picture.pixel(x, y) & 0xFFFFFF];
    Shown shown;
    int most = 0;
    // The ground has to be settled before any contrast is taken, hence two passes over the counts.
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) {
            most = it.value();
            shown.ground = it.key();
        }
    // Smoothed edges lie between the two colours, so the largest contrast finds the full strokes.
    // On a 0x35 ground with greys at 0x80 and strokes at 0xEE, 0xEE wins however few pixels it
    // has.
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        const double ratio = contrast(it.key(), shown.ground);
        if (ratio > shown.ratio) {
            shown.ratio = ratio;
            shown.text = it.key();
        }
    }
    return shown;
}

// The box a one-line text takes inside an area, placed as aligned.
QRect textBox(const QWidget* widget, const QRect& area, const QString& text,
              Qt::Alignment alignment) {
    // With TextShowMnemonic the "&" of a shortcut takes no width, as on screen. The box is then
    // placed by layout direction, grown by one pixel for strokes at the edge, and clipped so that
    // it does not leave the area and pick up a frame.
    const QSize size = widget->fontMetrics().size(Qt::TextShowMnemonic, text);
    return QStyle::alignedRect(widget->layoutDirection(), alignment, size, area)
        .adjusted(-1, -1, 1, 1)
        .intersected(area);
}

// QColor ignores the alpha part of a QRgb, which shownAt() has masked to 0, and name() gives the
// #rrggbb form.
QString hex(QRgb colour) {
    return QColor(colour).name();
}

} // namespace

// Opens the windows under one palette at a time and measures the text in them from grabbed
// pictures. checkWindow() finds the widgets and works out where their text lies, check() measures
// one such place, and what falls short is collected in faults until the windows are gone. Only
// then does the test give its verdict, so one run reports the unreadable texts of the whole
// program.
class TestContrast : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDatabases> db;
    // Built on the open databases and made the owner of the screens, so it has to go before db
    // does.
    std::unique_ptr<Tfrm_main> mainWindow;
    QStringList faults;
    // Counts the texts really measured, so that a run in which the searches find nothing cannot
    // pass.
    int checked = 0;

    // The area is in the widget's own coordinates. The text serves only to choose what is read and
    // to name it in the message; it is not compared with the picture.
    void check(const QString& where, QWidget* widget, const QRect& area, const QString& text) {
        // A lone mark (a key's "'" or ",") is too thin for its smoothed
        // pixels to reach the text's colour: letters and figures are read.
        const bool readable =
            std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.isLetterOrNumber(); });
        // An empty area also ends here, such as that of a cell scrolled out of view. What is
        // skipped is not counted in checked.
        if (area.width() < 4 || area.height() < 4 || !readable)
            return;
        ++checked;
        const Shown shown = shownAt(widget, area);
        // The unrounded ratio decides: 4.496 is a fault although the message shows it as 4.50:1.
        if (shown.ratio < 4.5)
            faults << QStringLiteral("%1 \"%2\": %3 on %4, %5:1")
                          .arg(where, text.left(30), hex(shown.text), hex(shown.ground))
                          .arg(shown.ratio, 0, 'f', 2);
    }

    // The cells a view shows, the current row left out (its focus frame
    // would stand out from any ground).
    void checkCells(const QString& where, QAbstractItemView* view) {
        const QAbstractItemModel* model = view->model();
        if (!model)
            return;
        // Cells are painted on the viewport, and visualRect() answers in its coordinates, so the
        // viewport is grabbed and not the view.
        QWidget* viewport = view->viewport();
        // Each cell costs a grabbed picture, so long lists are read in their first 12 rows only.
        for (int row = 0; row < qMin(model->rowCount(), 12); ++row) {
            // Without a current index the row is -1 and no row is left out.
            if (view->currentIndex().row() == row)
                continue;
            for (int column = 0; column < model->columnCount(); ++column) {
                const QModelIndex index = model->index(row, column);
                // Selected cells are painted in the highlight colours; the cells read here are
                // those in their normal state.
                if (view->selectionModel() && view->selectionModel()->isSelected(index))
                    continue;
                // One pixel less on each side keeps grid lines out of the count. The part outside
                // the viewport is cut off, which leaves nothing of a cell that is scrolled away.
                const QRect cell =
                    view->visualRect(index).adjusted(1, 1, -1, -1).intersected(viewport->rect());
                check(where, viewport, cell, index.data().toString());
            }
        }
    }

    // Leaves the window open. A failed QVERIFY here ends this function only, not the test function
    // that called it, which goes on with its next window.
    void checkWindow(QWidget* window) {
        QVERIFY(window);
        window->show();
        // Layouts get their final sizes as the window is shown, and the areas below are computed
        // from those sizes.
        QVERIFY(QTest::qWaitForWindowExposed(window));
        const QString name = window->objectName();
        // Asks whether a widget would show inside this window, so children of hidden panels and
        // pages are passed over.
        const auto visible = [window](QWidget* widget) { return widget->isVisibleTo(window); };
        // Labels with a picture have no text to measure, and wrapped ones do not fit textBox(),
        // which places a single line.
        for (QLabel* label : window->findChildren<QLabel*>())
            if (visible(label) && label->pixmap().isNull() && !label->wordWrap())
                check(name + "/" + label->objectName(), label,
                      textBox(label, label->contentsRect(), label->text(), label->alignment()),
                      label->text());
        for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
            if (!visible(button) || !button->isEnabled() || button->text().isEmpty())
                continue;
            // The style works out the text's place from an option, so one is filled with the
            // button's state, font and text.
            QStyleOptionButton option;
            option.initFrom(button);
            option.text = button->text();
            QStyle::SubElement contents = QStyle::SE_PushButtonContents;
            Qt::Alignment alignment = Qt::AlignCenter;
            // Check boxes and radio buttons have their text to the left in the space beside the
            // mark; push buttons centre it.
            if (qobject_cast<QCheckBox*>(button) || qobject_cast<QRadioButton*>(button)) {
                contents = qobject_cast<QCheckBox*>(button) ? QStyle::SE_CheckBoxContents
                                                            : QStyle::SE_RadioButtonContents;
                alignment = Qt::AlignLeft | Qt::AlignVCenter;
            } else if (!qobject_cast<QPushButton*>(button)) {
                // Other kinds, tool buttons for example, are not read: the two layouts above do
                // not describe them.
                continue;
            }
            const QRect area = button->style()->subElementRect(contents, &option, button);
            check(name + "/" + button->objectName(), button,
                  textBox(button, area, button->text(), alignment), button->text());
        }
        // The inset of 2 pixels keeps the frame out. Selected text is left out because it stands
        // on the highlight colour, and an empty box is dropped by check().
        for (QLineEdit* edit : window->findChildren<QLineEdit*>())
            if (visible(edit) && edit->isEnabled() && !edit->hasSelectedText())
                check(name + "/" + edit->objectName(), edit,
                      textBox(edit, edit->rect().adjusted(2, 2, -2, -2), edit->text(),
                              edit->alignment()),
                      edit->text());
        for (QAbstractItemView* view : window->findChildren<QAbstractItemView*>())
            if (visible(view) && view->isEnabled())
                checkCells(name + "/" + view->objectName(), view);
        for (QMenuBar* bar : window->findChildren<QMenuBar*>()) {
            if (!visible(bar))
                continue;
            // Items that do not fit are behind the overflow arrow, not on the bar.
            const auto* overflow = bar->findChild<QToolButton*>();
            // Without a visible overflow arrow the whole width counts. With one, an item has to
            // end left of the arrow to be read.
            const int shownUpTo =
                overflow && overflow->isVisible() ? overflow->geometry().left() : bar->width();
            for (QAction* action : bar->actions()) {
                const QRect item = bar->actionGeometry(action);
                if (action->isVisible() && action->isEnabled() && item.right() < shownUpTo)
                    check(name + "/menu", bar, item, action->text());
            }
        }
        // Only the message the bar paints itself is read here; labels placed in the bar come with
        // the labels above. The 6 extra pixels on the right leave room for a message painted a
        // little further in.
        for (QStatusBar* bar : window->findChildren<QStatusBar*>())
            if (visible(bar))
                check(name + "/" + bar->objectName(), bar,
                      textBox(bar, bar->rect().adjusted(2, 0, 0, 0), bar->currentMessage(),
                              Qt::AlignLeft | Qt::AlignVCenter)
                          .adjusted(0, 0, 6, 0),
                      bar->currentMessage());
        for (QGroupBox* box : window->findChildren<QGroupBox*>())
            if (visible(box) && !box->title().isEmpty()) {
                // The title's place comes from the style again, which needs to be told that there
                // is a label to place.
                QStyleOptionGroupBox option;
                option.initFrom(box);
                option.text = box->title();
                option.subControls = QStyle::SC_GroupBoxLabel;
                option.lineWidth = 1;
                const QRect label = box->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                                 QStyle::SC_GroupBoxLabel, box);
                check(name + "/" + box->objectName(), box, label, box->title());
            }
    }

    // A modal window is checked while it is open, then closed.
    void checkModal(const std::function<void()>& open) {
        // The timer is set before open() because open() does not return while the modal window is
        // up. The window's own event loop fires it, and closing the window at the end lets open()
        // return.
        QTimer::singleShot(0, this, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            QVERIFY(modal);
            checkWindow(modal);
            modal->close();
        });
        open();
    }

private slots:
    void initTestCase() { enterGuiTestMode(); }

    void every_window_reads_under_the_theme_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light theme") << false;
        QTest::newRow("dark theme") << true;
    }
    void every_window_reads_under_the_theme() {
        QFETCH(bool, dark);
        // The palette belongs to the whole application, so it is kept here and put back before the
        // verdict.
        const QPalette desktop = QApplication::palette();
        // Set before the windows are built, so that colours they take while being built belong to
        // this theme. The light run uses the style's standard palette, so a dark desktop on the
        // test machine does not change it.
        QApplication::setPalette(dark ? darkPalette() : QApplication::style()->standardPalette());
        db = openFreshGuiDatabases();
        addTestPantry();
        addPantryItem("Salted butter", "tbsp", 0.1, "01001"); // tied: the silver rows
        addTestRecipe("Shortbread", {{"2", "cup", "Flour"}, {"1", "tbsp", "Butter"}});
        addTestRecipe("Scones",
                      {{"3", "cup", "Flour"}, {"2", "each", "Eggs"}}); // off the current row
        mainWindow = std::make_unique<Tfrm_main>(testRun(), *MDB);
        testRun().screens().setOwner(mainWindow.get());
        registerScreens(testRun(), *MDB);
        faults.clear();
        checked = 0;

        checkWindow(mainWindow.get());
        // The pantry editor is left out because it opens as a modal window and goes through
        // checkModal() further down.
        for (const QString& name : testRun().screens().names())
            if (name != ScreenName::frm_pantry_edit)
                checkWindow(testRun().screens().screen(name));
        // The two menu clicks open the analysis and the overview from the recipe list, so that
        // existing() finds them below. Were one missing, checkWindow() would fail on the null
        // pointer.
        auto* recipes = testRun().screens().screen<Tfrm_rcpe_list>(ScreenName::frm_rcpe_list);
        recipes->menuDetailClick();
        recipes->menuOverviewClick();
        checkWindow(testRun().screens().existing(ScreenName::frm_rcpe_analysis));
        checkWindow(testRun().screens().existing(ScreenName::frm_rcpe_overview));
        auto* editor = testRun().screens().screen<Tfrm_pantry_edit>(ScreenName::frm_pantry_edit);
        // Two items, because the editor is to be read for a tied item as well as for Flour.
        for (const char* item : {"Flour", "Salted butter"})
            checkModal([&] { editor->Edit_Pantry_Item(PantryEditMode::Edit, item); });
        Tfrm_calc keypad(nullptr);
        checkWindow(&keypad);
        Tfrm_keyboard keyboard(nullptr);
        checkWindow(&keyboard);
        Tfrm_about_box about(MDB->Cust_Settings);
        checkWindow(&about);
        Tfrm_pref_misc preferences(*MDB);
        checkWindow(&preferences);
        Tfrm_splash splash;
        checkWindow(&splash);

        // Cleaning up comes before the verdict: a failing QVERIFY2 leaves the function at once and
        // would hand the open windows and the dark palette to whatever runs next.
        resetGuiState();
        mainWindow.reset();
        db.reset();
        QApplication::setPalette(desktop);
        for (const QString& fault : faults)
            qInfo().noquote() << fault;
        QVERIFY2(
            faults.isEmpty(),
            qPrintable(QStringLiteral("%1 texts hard to read (listed above)").arg(faults.size())));
        // The checks reached the lists' entries and the grids' cells.
        QVERIFY2(checked > 200, qPrintable(QString::number(checked)));
    }
};

QTEST_MAIN(TestContrast)
#include "tst_contrast.moc"

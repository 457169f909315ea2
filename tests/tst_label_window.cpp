// The nutrition label and recipe card as a user reaches them: from the
// recipe list, the recipe and meal analyses; the label's window, its PNG,
// PDF and printout; the costed recipe card; the overview charts; the
// command line's label.
#include "app/screen_table.h"
#include "data/tmdb.h"
#include "gui_test_support.h"
#include "meals/frm_meals.h"
#include "meals/recipe_collection.h"
#include "nutrition/nutrient_selection.h"
#include "recipe_fixture.h"
#include "recipes/frm_rcpe_analysis.h"
#include "recipes/frm_rcpe_list.h"
#include "recipes/frm_rcpe_overview.h"
#include "ui/charts_module.h"
#include "ui/dialogs.h"
#include "ui/frm_nutrition_label.h"
#include "ui/screen_names.h"

#include <QApplication>
#include <QBarCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QDir>
#include <QFile>
#include <QHorizontalBarSeries>
#include <QLibrary>
#include <QListWidget>
#include <QPieSeries>
#include <QPluginLoader>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QTableWidget>
#include <QTemporaryDir>

namespace {

// Opens nutrition labels, recipe cards and overview charts through the menus a user would click,
// then checks the windows and the files they write. PDFs are turned into text lines by pdftotext,
// which must be installed, and pictures are judged by counting dark pixels. File and print dialogs
// are answered by script: the answer is queued first and the menu action triggered after it. The
// command line tool is run as a process of its own and must give the same label as the windows.
QString pdfText(const QString& path) {
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"),
                    {QStringLiteral("-layout"), path, QStringLiteral("-")});
    // A pdftotext that is missing or takes over 30 seconds gives an empty text, so the comparison
    // fails instead of hanging.
    if (!pdftotext.waitForFinished(30000))
        return QString();
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

// The lines of a PDF's text with its layout's spacing closed up, blank
// lines left out: what a reader sees, whatever the font's widths.
QStringList pdfLines(const QString& path) {
    QStringList lines;
    for (const QString& line : pdfText(path).split('\n')) {
        // Runs of blanks become one: "Total Fat    9g     12%" reads "Total Fat 9g 12%".
        const QString shown = line.simplified();
        if (!shown.isEmpty())
            lines << shown;
    }
    return lines;
}

// The cake's label as printed, for 4 servings: each line of the cake holds 1
// to 45 per unit.
QStringList cakeLabelLines() {
    // The cake has 2 + 4 + 3 = 9 units, so a nutrient of v per unit gives 9v / 4 a serving: fat 4
    // gives 9g. Percentages come from the amount before rounding: fiber 7 gives 15.75g, printed as
    // 16g, and 15.75 of 28 is 56%, where 16 would give 57%.
    return {"Cake",
            "Nutrition Facts",
            "4 servings per recipe",
            "Serving size 1 serving",
            "Amount per serving",
            "Calories 0",
            "% Daily Value*",
            "Total Fat 9g 12%",
            "Saturated Fat 90g 450%",
            "Trans Fat 99g",
            "Cholesterol 95mg 32%",
            "Sodium 30mg 1%",
            "Total Carbohydrate 14g 5%",
            "Dietary Fiber 16g 56%",
            "Total Sugars 18g",
            "Includes Added Sugars not known",
            "Protein 7g",
            "Vitamin D not known",
            "Calcium 20mg 0%",
            "Iron 22.5mg 130%",
            "Potassium 30mg 0%",
            "* The % Daily Value (DV) tells you how much a nutrient in a serving of food",
            "contributes to a daily diet. 2,000 calories a day is used for general nutrition",
            "advice.",
            "Not known from the data: Added Sugars, Vitamin D.",
            "Trans fat is as entered for the pantry items: the USDA data holds none."};
}

// Pixels that are not white: a drawn label has many, a blank one none.
int inkedPixels(const QImage& image) {
    // Only pixels darker than middle grey count, so the pale edges of smoothed letters are left
    // out.
    int inked = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            inked += image.pixelColor(x, y).lightness() < 128 ? 1 : 0;
    return inked;
}

// The columns from the leftmost to the rightmost inked one.
int inkedWidth(const QImage& image) {
    // Both start outside the picture so that the first dark pixel sets them. Ink in column 5 alone
    // gives 5 - 5 + 1 = 1; a blank picture 100 wide gives -100, so a caller should know there is
    // ink.
    int left = image.width(), right = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y).lightness() < 128) {
                left = qMin(left, x);
                right = qMax(right, x);
            }
    return right - left + 1;
}

// The view as a screen of that device pixel ratio shows it.
QImage drawnAt(QWidget* view, qreal ratio) {
    // The picture gets size times ratio real pixels, and the ratio set on it lets the view draw in
    // its usual units: a view 200 wide fills 400 pixels at 2.
    QImage picture(view->size() * ratio, QImage::Format_RGB32);
    picture.setDevicePixelRatio(ratio);
    // A new QImage holds undefined pixels, which would be counted as ink.
    picture.fill(Qt::white);
    view->render(&picture);
    return picture;
}

} // namespace

// init() gives every slot new databases holding one recipe, the cake, so a slot may change or
// delete it without touching the next.
class TestLabelWindow : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDatabases> db;
    // One folder for the whole run, not emptied between slots, so each slot writes under file
    // names of its own.
    QTemporaryDir out;
    // The cake's ID in the current databases, set again by init() for each slot.
    qint64 cake = 0;

    // The cake is the only recipe, so the first entry is the cake and the list's menu actions
    // apply to it.
    Tfrm_rcpe_list* recipeList() {
        return showListAtFirstEntry<Tfrm_rcpe_list>(ScreenName::frm_rcpe_list);
    }
    // Looks the window up without opening it; null means that no label has been opened.
    NutritionLabelWindow* labelWindow() {
        return testRun().screens().existing<NutritionLabelWindow>(ScreenName::kNutritionLabel);
    }

private slots:
    void initTestCase() {
        // The charts setting of this run only: tests run side by side.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, out.filePath("settings"));
        // Follows setPath, because that call does not change QSettings objects that exist already.
        enterGuiTestMode();
        // The tool's offscreen drawing asks for a runtime folder; a root
        // session without one would add Qt's warning to what it prints.
        if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
            QVERIFY(QDir().mkpath(out.filePath("runtime")));
            // Qt also warns about a runtime folder that others can enter, so it is kept to the
            // owner.
            QFile::setPermissions(out.filePath("runtime"),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            // Set in this process's environment, which the tool inherits when it is started.
            qputenv("XDG_RUNTIME_DIR", out.filePath("runtime").toLocal8Bit());
        }
    }
    void init() {
        db = openFreshGuiDatabases();
        QVERIFY(db);
        // The label figures depend on the nutrients selected, so each slot starts from the default
        // selection.
        MDB->Nutrient_Selection = defaultNutrientSelection();
        addTestPantry(); // values 1 to 45 per unit, so every label line has a figure
        cake = addTestRecipe(
            "Cake", {{"2", "cup", "Flour"}, {"4", "tbsp", "Butter"}, {"3", "each", "Eggs"}});
        QVERIFY(cake > 0);
        // The screens are given the data module, so the databases must be open by now.
        registerScreens(testRun(), *MDB);
        // This choice is remembered beyond a slot. Switching it off gives each overview the same
        // start, without charts.
        DishOverviewWindow::rememberCharts(false);
    }
    void cleanup() {
        // An answer still queued means that a dialog the slot expected never opened.
        QCOMPARE(Dialogs::Testing::pendingAnswers(), 0);
        // Open screens go before the databases they read from.
        resetGuiState();
        db.reset();
    }

    void the_label_opens_from_the_recipe_list_and_saves() {
        auto* list = recipeList();
        child<QAction>(list, "menuNutritionLabel")->trigger();
        NutritionLabelWindow* window = labelWindow();
        QVERIFY(window && window->isVisible());
        QCOMPARE(window->windowTitle(), QStringLiteral("Nutrition Label - Cake"));
        // The same label built straight from the data, without a window, as the yardstick.
        const std::optional<NutritionLabel> expected = recipeLabel(*MDB, cake, nullptr);
        QCOMPARE(window->label().textLines(), expected->textLines());
        // Each line of the cake holds 1 to 45 per unit: per serving (of 4),
        // calories 2 x (2 + 4 + 3) / 4 = 4.5 kcal, below 5: 0.
        QCOMPARE(window->label().calories, QStringLiteral("0"));

        const QImage shown = window->view()->grab().toImage();
        QCOMPARE(shown.size(), window->view()->size());
        QVERIFY2(inkedPixels(shown) > 2000, "the label is drawn");
        // On a screen scaled to 2 the label is drawn at twice the pixels, as
        // sharp as the text around it, not a 1x picture.
        const QImage once = drawnAt(window->view(), 1);
        const QImage twice = drawnAt(window->view(), 2);
        QCOMPARE(twice.width(), 2 * once.width());
        // Twice the width within 2 pixels, since smoothed edges may fall on either side of the
        // dark limit.
        QVERIFY2(
            qAbs(inkedWidth(twice) - 2 * inkedWidth(once)) <= 2,
            qPrintable(
                QStringLiteral("%1 at 2, %2 at 1").arg(inkedWidth(twice)).arg(inkedWidth(once))));
        // Doubling both directions makes about four times the ink; asking for more than three
        // leaves room for thin lines and edges.
        QVERIFY(inkedPixels(twice) > 3 * inkedPixels(once));

        const QString pdf = out.filePath("cake-label.pdf");
        // Queued before the action is triggered, because the save dialog opens and is answered
        // within that call.
        Dialogs::Testing::answerSaveFile(pdf);
        child<QAction>(window, "menuSavePdf")->trigger();
        QCOMPARE(pdfLines(pdf), cakeLabelLines());

        const QString png = out.filePath("cake-label.png");
        Dialogs::Testing::answerSaveFile(png);
        child<QAction>(window, "menuSavePng")->trigger();
        const QImage saved(png);
        // The label is 240 wide with 8 on each side, drawn at 3 times the size: 3 x 256 + 1 = 769
        // pixels.
        QCOMPARE(saved.width(), 3 * (240 + 2 * 8) + 1); // the label and its white margin
        QVERIFY(inkedPixels(saved) > 10000);

        // The folder does not exist, so the file cannot be written and the user has to be told.
        Dialogs::Testing::answerSaveFile(out.filePath("no/such/folder/label.pdf"));
        child<QAction>(window, "menuSavePdf")->trigger();
        QCOMPARE(Dialogs::Testing::shownTexts().last(), QStringLiteral("Export Failed"));

        const QString printed = out.filePath("printed-label.pdf");
        Dialogs::Testing::cancelPrint();
        child<QAction>(window, "menuPrint")->trigger();
        QVERIFY(!QFile::exists(printed));
        Dialogs::Testing::answerPrint(printed);
        child<QAction>(window, "menuPrint")->trigger();
        // The printout is sent to a PDF, so it can be compared line by line with the saved one.
        QCOMPARE(pdfLines(printed), cakeLabelLines());
    }

    // A label left open follows the recipe: on activation and before it leaves.
    void an_open_label_follows_its_recipe() {
        auto* list = recipeList();
        child<QAction>(list, "menuNutritionLabel")->trigger();
        NutritionLabelWindow* window = labelWindow();
        // Changed directly in the database, so the window gets no notice of it.
        QVERIFY(MDB->ADO_MAIN.exec("UPDATE T_Recipe SET RCPE_SERV = 2"));
        QEvent activate(QEvent::WindowActivate);
        // The event is sent straight to the window, so the test does not depend on a window
        // manager to activate it.
        QApplication::sendEvent(window, &activate);
        QCOMPARE(window->label().servingsText, QStringLiteral("2 servings per recipe"));

        // Changed once more without an activation: the save itself must read the recipe again, or
        // the PDF would still say 2 servings.
        QVERIFY(MDB->ADO_MAIN.exec("UPDATE T_Recipe SET RCPE_SERV = 3"));
        const QString pdf = out.filePath("followed.pdf");
        Dialogs::Testing::answerSaveFile(pdf);
        child<QAction>(window, "menuSavePdf")->trigger();
        const QStringList followed = pdfLines(pdf);
        // For 3 servings the calories are 2 x 9 / 3 = 6, printed as 5.
        QCOMPARE(followed.mid(0, 6),
                 QStringList({"Cake", "Nutrition Facts", "3 servings per recipe",
                              "Serving size 1 serving", "Amount per serving", "Calories 5"}));
        // The eighth line is the fat: 4 x 9 / 3 = 12g, which is 15% of 78g.
        QCOMPARE(followed.value(7), QStringLiteral("Total Fat 12g 15%"));

        QVERIFY(Recipes::remove(*MDB, "Cake"));
        // With the recipe gone, copying the label gives the message instead of an outdated label.
        child<QAction>(window, "menuCopy")->trigger();
        QCOMPARE(Dialogs::Testing::shownTexts().last(),
                 QStringLiteral("This recipe no longer exists."));
    }

    void a_recipe_deleted_meanwhile_opens_no_label() {
        auto* list = recipeList();
        // Deleted after the list was opened, so the list still shows the cake when its menu is
        // used.
        QVERIFY(Recipes::remove(*MDB, "Cake"));
        child<QAction>(list, "menuNutritionLabel")->trigger();
        // The whole list of messages is compared: there is exactly one so far.
        QCOMPARE(Dialogs::Testing::shownTexts(), QStringList{"This recipe no longer exists."});
        QVERIFY(!labelWindow());
        child<QAction>(list, "menuPrintRecipe")->trigger();
        QCOMPARE(Dialogs::Testing::shownTexts().last(),
                 QStringLiteral("This recipe no longer exists."));
    }

    void the_recipe_card_prints_its_lines_costs_and_label() {
        // The memo has to turn up on the card, between the costs and the label.
        QVERIFY(
            MDB->ADO_MAIN.exec("UPDATE T_Recipe SET RCPE_MEMO = 'Beat the butter until pale.'"));
        auto* analysis =
            testRun().screens().screen<Tfrm_rcpe_analysis>(ScreenName::frm_rcpe_analysis);
        QVERIFY(analysis->open(QString::number(cake)));
        const QString card = out.filePath("card.pdf");
        Dialogs::Testing::cancelPrint();
        child<QAction>(analysis, "menuPrintRecipe")->trigger();
        QVERIFY(!QFile::exists(card));
        Dialogs::Testing::answerPrint(card);
        child<QAction>(analysis, "menuPrintRecipe")->trigger();
        // Flour 0.25 a cup, butter 0.1 a tbsp, eggs 0.2 each.
        QCOMPARE(pdfLines(card),
                 QStringList({"Cake", "Servings: 4 Cost", "2 cup Flour 0.50", "4 tbsp Butter 0.40",
                              "3 each Eggs 0.60", "Total cost 1.50", "Cost per serving 0.37",
                              "Beat the butter until pale."}) +
                     cakeLabelLines());

        // The same window also opens the label by itself, not only as part of the card.
        child<QAction>(analysis, "menuNutritionLabel")->trigger();
        QVERIFY(labelWindow() && labelWindow()->isVisible());
        QCOMPARE(labelWindow()->label().caption, QStringLiteral("Cake"));
    }

    void the_meal_analysis_opens_the_meal_label() {
        // A meal made of the cake alone, saved in the new databases.
        const qint64 meal = Collections::save(*MDB, mealKind(), true, 0, "Tea", QString(),
                                              QString(), {{"Cake", QString::number(cake)}});
        auto* analysis =
            testRun().screens().screen<Tfrm_meal_analysis>(ScreenName::frm_meal_analysis);
        QVERIFY(analysis->open(QString::number(meal)));
        child<QAction>(analysis, "menuNutritionLabel")->trigger();
        QVERIFY(labelWindow());
        QCOMPARE(labelWindow()->label().textLines(), mealLabel(*MDB, meal, nullptr)->textLines());
        // A meal's label counts the meal as one serving, while the cake's own label counts 4.
        QCOMPARE(labelWindow()->label().servingsText, QStringLiteral("1 serving per meal"));
        // Groups have no label.
        auto* groups =
            testRun().screens().screen<Tfrm_group_analysis>(ScreenName::frm_group_analysis);
        // The action is absent from the group window, not just disabled.
        QVERIFY(!groups->findChild<QAction*>("menuNutritionLabel"));
    }

    void the_overview_shows_where_calories_and_cost_come_from() {
        auto* list = recipeList();
        list->menuOverviewClick();
        // Comparing the joined texts, and not just a count, shows in the failure which message
        // came up.
        QCOMPARE(Dialogs::Testing::shownTexts().join("|"), QString());
        auto* overview =
            testRun().screens().existing<Tfrm_rcpe_overview>(ScreenName::frm_rcpe_overview);
        QVERIFY(overview);
        overview->viewChartsAction->trigger(); // the charts are asked for
        QVERIFY(overview->charts());
        // The window grows by the width of the chart panel, and the grid keeps its 264, as checked
        // further down.
        QCOMPARE(overview->width(), 264 + ChartsModule::kPanelWidth);
        // Gives null when the named view is not there, so the check below fails cleanly instead of
        // crashing.
        const auto chartOf = [overview](const char* name) {
            auto* view = overview->charts()->findChild<QChartView*>(name);
            return view ? view->chart() : nullptr;
        };
        QChart* calories = chartOf("calorieChart");
        QChart* costs = chartOf("costChart");
        QVERIFY(calories && costs);
        QCOMPARE(overview->SGRid->width(), 264);
        auto* donut = qobject_cast<QPieSeries*>(calories->series().value(0));
        QVERIFY(donut);
        // Protein 3, carbohydrate 6, fat 4 a unit: 12, 24 and 36 kcal a unit.
        QStringList slices;
        for (QPieSlice* slice : donut->slices())
            slices << slice->label();
        // Shares of 12 + 24 + 36 = 72 kcal: 12 / 72 is 16.7%, shown as 17%, then 33% and 50%.
        QCOMPARE(slices, QStringList({"Protein 17%", "Carbohydrate 33%", "Fat 50%"}));
        auto* bars = qobject_cast<QHorizontalBarSeries*>(costs->series().value(0));
        QVERIFY(bars);
        auto* names = qobject_cast<QBarCategoryAxis*>(costs->axes(Qt::Vertical).value(0));
        // Per serving: butter 0.10, flour 0.125, eggs 0.15; the largest on top,
        // each cost cut as the analysis cuts it.
        QCOMPARE(names->categories(), QStringList({"Butter  0.10", "Flour  0.12", "Eggs  0.15"}));
        overview->charts()->grab(); // the charts draw without fault
    }

    void the_command_line_gives_the_same_label() {
        // The recipe is stored as "Cake"; the tool finds it whatever the case of the letters.
        auto [code, text] = runTool({"label", "recipe", "CAKE", "--dir", db->dir()});
        QCOMPARE(code, 0);
        // The tool prints the name on a line of its own, then the label's text lines, and ends
        // with a line break.
        QCOMPARE(text,
                 (QStringList{"Cake"} + recipeLabel(*MDB, cake, nullptr)->textLines()).join('\n') +
                     '\n');
        const QString pdf = out.filePath("tool.pdf");
        std::tie(code, text) =
            runTool({"label", "recipe", "cake", "--dir", db->dir(), "--pdf", pdf});
        QCOMPARE(code, 0);
        QCOMPARE(text, QStringLiteral("Wrote %1\n").arg(pdf));
        QCOMPARE(pdfLines(pdf), cakeLabelLines());
        // A name that is not found exits with 1 and a message; a kind that has no label, such as a
        // group, exits with 2.
        std::tie(code, text) = runTool({"label", "recipe", "Pie", "--dir", db->dir()});
        QCOMPARE(code, 1);
        QCOMPARE(text, QStringLiteral("norvane-db label: no recipe is called \"Pie\"\n"));
        std::tie(code, text) = runTool({"label", "group", "x", "--dir", db->dir()});
        QCOMPARE(code, 2);
    }

    // The tool loads its drawing module only to draw; without it, it says so.
    void the_command_line_without_its_drawing_module() {
        // The tool is copied alone into an empty folder, so no drawing module lies beside it.
        const QString lone = out.filePath("lone");
        QVERIFY(QDir().mkpath(lone));
        QVERIFY(QFile::copy(QCoreApplication::applicationDirPath() + "/norvane-db",
                            lone + "/norvane-db"));
        QProcess tool;
        tool.start(lone + "/norvane-db",
                   {"label", "recipe", "Cake", "--dir", db->dir(), "--pdf", out.filePath("x.pdf")});
        QVERIFY(tool.waitForFinished(30000));
        QCOMPARE(tool.exitCode(), 1);
        // The installed place is worked out from the folder of the running program, so for the
        // copy it lies relative to this folder.
        const QString installed =
            QDir::cleanPath(lone + "/../" NORVANE_PRIVATE_LIBDIR "/libnorvane_draw.so");
        // Loading the same path here must fail too, and yields the loader's own wording for the
        // expected message, which differs between systems.
        QPluginLoader missing(installed);
        QVERIFY(!missing.load());
        QCOMPARE(QString::fromUtf8(tool.readAllStandardError()),
                 "norvane-db label: Drawing needs " + installed +
                     ", which could not be loaded: " + missing.errorString() + "\n");
        QVERIFY(!QFile::exists(out.filePath("x.pdf")));
        // Another of the program's modules in its place is refused, not called.
        QVERIFY(QFile::copy(QCoreApplication::applicationDirPath() + "/libnorvane_keyring.so",
                            lone + "/libnorvane_draw.so"));
        tool.start(lone + "/norvane-db",
                   {"label", "recipe", "Cake", "--dir", db->dir(), "--pdf", out.filePath("x.pdf")});
        QVERIFY(tool.waitForFinished(30000));
        QCOMPARE(tool.exitCode(), 1);
        // The message now names the file beside the program instead of the installed path.
        QCOMPARE(QString::fromUtf8(tool.readAllStandardError()),
                 "norvane-db label: Drawing needs " + lone +
                     "/libnorvane_draw.so, which could not be loaded: it is not the module this "
                     "program expects\n");
        QVERIFY(!QFile::exists(out.filePath("x.pdf")));
        // Commands that draw nothing run without it.
        tool.start(lone + "/norvane-db", {"label", "recipe", "Cake", "--dir", db->dir()});
        QVERIFY(tool.waitForFinished(30000));
        QCOMPARE(tool.exitCode(), 0);
    }
};

// The windows and charts need a full QApplication, unlike a test of data alone.
QTEST_MAIN(TestLabelWindow)
#include "tst_label_window.moc"

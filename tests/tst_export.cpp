// Export of lists and grids to CSV files and to a spreadsheet workbook.
#include "data/cust_settings.h"
#include "text/csv_text.h"
#include "gui_test_support.h"
#include "ui/dialogs.h"
#include "ui/model_export.h"
#include "ui/opener.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QProcess>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Stands in for the desktop: openFile notes the path and answers with handlerInstalled, so a test
// can play a computer with or without a spreadsheet program and none is ever started.
class RecordingOpener : public Opener {
public:
    // A path is noted even when openFile answers false, which is how the fallback tests learn
    // where the temporary workbook had been.
    QStringList files;
    bool handlerInstalled = true;
    bool openFile(const QString& path) override {
        files << path;
        return handlerInstalled;
    }
};

// Opened without the Text flag, so "\r\n" reaches the comparison as two bytes. A file that cannot
// be opened gives an empty array, which the byte comparisons then report.
QByteArray readAll(const QString& path) {
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// One part of an .xlsx package, unpacked with unzip.
QString unpacked(const QString& workbook, const QString& part) {
    QProcess unzip;
    // The -p switch sends the part's bytes to standard output and unpacks nothing to disk. The
    // unzip program must be on the path; without it the text is empty and the caller's comparison
    // fails.
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), workbook, part});
    unzip.waitForFinished();
    return QString::fromUtf8(unzip.readAllStandardOutput());
}

// The first element of a part that the pattern matches, whole.
QString element(const QString& xml, const QString& pattern) {
    // The dot does not match a line end here, so an element is found only when it stands on one
    // line. No match gives a null string.
    return QRegularExpression(pattern).match(xml).captured(0);
}

// One cell of a sheet, whole: its style, type and value.
QString cell(const QString& sheet, const QString& ref) {
    return element(sheet, QStringLiteral("<c r=\"%1\"[ >].*?</c>").arg(ref));
}

// The texts of a shared-strings part, in their order.
QStringList sharedTexts(const QString& strings) {
    QStringList texts;
    // A text's place in this list is the number that a cell with t="s" holds in its <v>: place 0
    // is the text of <v>0</v>.
    for (const QRegularExpressionMatch& m :
         QRegularExpression(QStringLiteral("<t>(.*?)</t>")).globalMatch(strings))
        texts << m.captured(1);
    return texts;
}

// The first row sets the number of columns. A null string leaves its cell without an item, while
// "" makes an item with empty text, so both kinds of blank can be tried. Rows may be shorter than
// the first; their remaining cells have no item.
std::unique_ptr<QTableWidget> grid(const QList<QStringList>& rows) {
    auto table = std::make_unique<QTableWidget>(int(rows.size()), int(rows.value(0).size()));
    testRun().carry(table.get()); // its boxes take the test's answers
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows.at(r).size(); ++c)
            if (!rows.at(r).at(c).isNull())
                table->setItem(r, c, new QTableWidgetItem(rows.at(r).at(c)));
    return table;
}

} // namespace

// Qt Test calls initTestCase once, then init and cleanup around each test and each data row. The
// tests queue answers for the dialogs, run Export_List or Export_Grid, and then look at the
// written file, the recorded paths and the texts shown. The folder is shared by all of them, so
// files of one test are still there in the next.
class TestExport : public QObject {
    Q_OBJECT

    QTemporaryDir folder;
    RecordingOpener opener;

    CustSettings m_settings; // the run's settings, of which the export reads and keeps Export_Path

private slots:
    void initTestCase() { enterGuiTestMode(); }
    // Clears what an earlier test may have left: the recorded paths, the opener's answer and the
    // remembered export folder.
    void init() {
        resetGuiState();
        testRun().replaceOpener(&opener);
        opener.files.clear();
        opener.handlerInstalled = true;
        m_settings.Export_Path.clear();
    }
    // An answer still queued means the export asked fewer questions than the test foresaw, so that
    // fails the test too.
    void cleanup() { QCOMPARE(Dialogs::Testing::pendingAnswers(), 0); }

    // In these rows a field of plain letters and digits stands bare; one with a space, comma,
    // point, quote or tab is quoted, with inner quotes doubled. Padding goes first: "    0.25" is
    // written as "0.25".
    void grid_csv_to_the_byte() {
        const auto table = grid({{"Ingredient", "Cost", "Water (g)"},
                                 {"Flour, white", "    0.25", "   12.00"},
                                 {"Say \"cheese\"", "", "1"},
                                 {QString(), QString(), QString()},
                                 {"tab\there", "x", QString::fromUtf8("\u00B5g \u00AD")}});
        table->setColumnHidden(2, true); // hidden columns are written too
        const QString path = folder.filePath("grid.csv");
        Dialogs::Testing::answerSaveFile(path);
        Export_Grid(m_settings, "Apple Pie", table.get(), ExportTarget::CsvFile);
        // The row without items comes out as ",,", so a missing item and an empty one write the
        // same nothing. The text is UTF-8 with no byte order mark, and the soft hyphen is kept as
        // C2 AD.
        QCOMPARE(readAll(path), QByteArray("Ingredient,Cost,\"Water (g)\"\r\n"
                                           "\"Flour, white\",\"0.25\",\"12.00\"\r\n"
                                           "\"Say \"\"cheese\"\"\",,1\r\n"
                                           ",,\r\n"
                                           "\"tab\there\",x,\"\xC2\xB5g \xC2\xAD\"\r\n"));
        // The folder of the chosen file is remembered with its closing slash, the form the other
        // tests set it in.
        QCOMPARE(m_settings.Export_Path, folder.path() + "/");
    }

    // Lists follow other rules than grids: each item is put between quotes, even the plain Flour,
    // and a quote inside is not doubled.
    void list_csv_keeps_items_as_they_stand() {
        QListWidget list;
        testRun().carry(&list);
        list.addItems({"Salt, coarse", "3\" pan", "Flour"});
        const QString path = folder.filePath("list.csv");
        Dialogs::Testing::answerSaveFile(path);
        Export_List(m_settings, "Pantry", &list, ExportTarget::CsvFile);
        QCOMPARE(readAll(path), QByteArray("\"Salt, coarse\"\r\n\"3\" pan\"\r\n\"Flour\"\r\n"));
    }

    // The name gets ".csv" unless it already holds it. Holding it in the middle is enough, as
    // "old.csv.bak" shows, and capitals do not count, so "RECIPES.CSV" gets a second ending.
    void proposed_names() {
        QCOMPARE(proposedCsvName("Recipes"), QStringLiteral("Recipes.csv"));
        QCOMPARE(proposedCsvName("old.csv.bak"), QStringLiteral("old.csv.bak"));
        QCOMPARE(proposedCsvName("RECIPES.CSV"), QStringLiteral("RECIPES.CSV.csv"));
    }

    void replacing_asks_and_no_reopens_the_dialog_with_that_path() {
        const QString existing = folder.filePath("Recipes.csv");
        QVERIFY(writeFileWhole(existing, "old\r\n"));
        m_settings.Export_Path = folder.path() + "/";
        QListWidget list;
        testRun().carry(&list);
        list.addItem("Bread");
        // Answers are used up in the order they are queued: file, No, the same file again, Yes.
        // That makes four dialogs, and the one at index 1 is the first question about replacing.
        Dialogs::Testing::answerSaveFile(existing);
        Dialogs::Testing::answerConfirm(false); // No: choose again
        Dialogs::Testing::answerSaveFile(existing);
        Dialogs::Testing::answerConfirm(true); // Yes: replace
        Export_List(m_settings, "Recipes", &list, ExportTarget::CsvFile);
        const auto shown = Dialogs::Testing::shown();
        QCOMPARE(shown.size(), 4);
        QCOMPARE(shown.at(1).text,
                 existing + " already exist.\r\n\r\nDo you want to replace this file?");
        QCOMPARE(readAll(existing), QByteArray("\"Bread\"\r\n"));
    }

    void cancelling_writes_nothing_and_empties_the_export_folder() {
        // Set beforehand so that the empty value at the end is the work of the cancelled export
        // and not of init.
        m_settings.Export_Path = folder.path() + "/";
        QListWidget list;
        testRun().carry(&list);
        list.addItem("Bread");
        Dialogs::Testing::cancelSaveFile();
        Export_List(m_settings, "Meals", &list, ExportTarget::CsvFile);
        QVERIFY(!QFile::exists(folder.filePath("Meals.csv")));
        QCOMPARE(m_settings.Export_Path, QString());
    }

    void an_unwritable_file_fails_without_a_partial_file() {
        QListWidget list;
        testRun().carry(&list);
        list.addItem("Bread");
        // The folder is never created, so the file cannot be opened for writing whatever rights
        // the test runs with.
        const QString path = folder.filePath("missing-folder/out.csv");
        Dialogs::Testing::answerSaveFile(path);
        Export_List(m_settings, "Groups", &list, ExportTarget::CsvFile);
        // The capital F belongs to the CSV message; the refused workbook further down says "Export
        // failed".
        QCOMPARE(Dialogs::Testing::shownTexts().last(), QStringLiteral("Export Failed"));
        QVERIFY(!QFile::exists(path));
    }

    void a_workbook_is_written_and_handed_to_the_desktop() {
        QList<QStringList> rows{
            {"Ingredient", "Cost"}, {"  Flour  ", "    0.25"}, {"Sugar", "0.20"}, {"Salt", "1.5"}};
        for (int c = 2; c < 42; ++c) { // wide grids go whole
            rows[0] << QString("N%1").arg(c);
            rows[1] << QString::number(c);
        }
        const auto table = grid(rows);
        // The sheet's widths are the pixels divided by 5, plus a fixed 0.7109375: 175 / 5 gives
        // 35.7109375. The second column is left at its default, and its 20.7109375 stands for 100
        // pixels.
        table->setColumnWidth(0, 175);
        // At 47 characters the title is too long for a sheet name, which Excel limits to 31. The
        // file name keeps it whole, while the sheet name and the text in A1 take the first 30.
        const QString title = "Grandmother's Apple Pie with Cream and Cinnamon";
        Export_Grid(m_settings, title, table.get(), ExportTarget::Spreadsheet);
        QCOMPARE(Dialogs::Testing::shown().size(), 0);
        QCOMPARE(opener.files.size(), 1);
        const QString workbook = opener.files.first();
        QCOMPARE(QFileInfo(workbook).fileName(), title + ".xlsx");
        QCOMPARE(element(unpacked(workbook, "xl/workbook.xml"), "<sheets>.*</sheets>"),
                 "<sheets><sheet name=\"" + title.left(30) + "\" sheetId=\"1\" r:id=\"rId1\"/></sheets>");
        const QString sheet = unpacked(workbook, "xl/worksheets/sheet1.xml");
        QCOMPARE(element(sheet, "<col min=\"1\" .*?/>"),
                 QStringLiteral("<col min=\"1\" max=\"1\" width=\"35.7109375\" customWidth=\"1\"/>"));
        QCOMPARE(element(sheet, "<col min=\"2\" .*?/>"),
                 QStringLiteral("<col min=\"2\" max=\"2\" width=\"20.7109375\" customWidth=\"1\"/>"));
        // The title takes row 1 and the grid's first row becomes row 2, so the flour is in row 3.
        // Style 1 is the bold one, and text 0 is the title.
        QCOMPARE(cell(sheet, "A1"), QStringLiteral("<c r=\"A1\" s=\"1\" t=\"s\"><v>0</v></c>"));
        // Each figure keeps the decimals it was shown with: 0.20 is not 0.2.
        QCOMPARE(cell(sheet, "B3"), QStringLiteral("<c r=\"B3\" s=\"2\"><v>0.25</v></c>"));
        QCOMPARE(cell(sheet, "B4"), QStringLiteral("<c r=\"B4\" s=\"2\"><v>0.2</v></c>"));
        QCOMPARE(cell(sheet, "B5"), QStringLiteral("<c r=\"B5\" s=\"3\"><v>1.5</v></c>"));
        // Column index 41 is the 42nd column, AP, since 26 + 16 = 42. A whole number has no
        // decimals to keep and so carries no style.
        QCOMPARE(cell(sheet, "AP3"), QStringLiteral("<c r=\"AP3\"><v>41</v></c>"));
        const QString styles = unpacked(workbook, "xl/styles.xml");
        QCOMPARE(element(styles, "<numFmts .*</numFmts>"),
                 QStringLiteral("<numFmts count=\"2\"><numFmt numFmtId=\"164\" formatCode=\"0.00\"/>"
                                "<numFmt numFmtId=\"165\" formatCode=\"0.0\"/></numFmts>"));
        // A cell's s attribute is a place in this list: 0 plain, 1 bold, 2 two decimals, 3 one
        // decimal. The two number formats start at 164 because lower ids are kept for built-in
        // formats.
        QCOMPARE(element(styles, "<cellXfs .*</cellXfs>"),
                 QStringLiteral("<cellXfs count=\"4\">"
                                "<xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/>"
                                "<xf numFmtId=\"0\" fontId=\"1\" fillId=\"0\" borderId=\"0\" xfId=\"0\" "
                                "applyFont=\"1\"/>"
                                "<xf numFmtId=\"164\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" "
                                "applyNumberFormat=\"1\"/>"
                                "<xf numFmtId=\"165\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" "
                                "applyNumberFormat=\"1\"/></cellXfs>"));
        // The headings' font is the bold one.
        QCOMPARE(element(styles, "<font><b/>.*?</font>"),
                 QStringLiteral("<font><b/><sz val=\"11\"/><color theme=\"1\"/><name val=\"Calibri\"/>"
                                "<family val=\"2\"/><scheme val=\"minor\"/></font>"));
        // Texts are numbered in the order the rows are written: title, headings, then names.
        // Figures are stored in their cells and do not appear here.
        QStringList texts{title.left(30), "Ingredient", "Cost"};
        for (int c = 2; c < 42; ++c)
            texts << QString("N%1").arg(c);
        texts << "Flour" << "Sugar" << "Salt"; // trimmed
        QCOMPARE(sharedTexts(unpacked(workbook, "xl/sharedStrings.xml")), texts);
        // After a successful handover the workbook stays on disk for the program that opens it, so
        // the test removes it itself.
        QFile::remove(workbook);
    }

    // A list has no heading row: the bold title is in A1 and the items follow from A2 in the plain
    // style.
    void a_list_goes_to_column_a() {
        QListWidget list;
        testRun().carry(&list);
        list.addItems({" Bread ", "Soup"});
        // The column takes its width from the widget, which is never shown here and so is sized by
        // hand: 200 / 5 gives 40.7109375.
        list.resize(200, 100);
        Export_List(m_settings, "Recipes", &list, ExportTarget::Spreadsheet);
        QCOMPARE(opener.files.size(), 1);
        const QString sheet = unpacked(opener.files.first(), "xl/worksheets/sheet1.xml");
        QCOMPARE(element(sheet, "<cols>.*</cols>"),
                 QStringLiteral("<cols><col min=\"1\" max=\"1\" width=\"40.7109375\" customWidth=\"1\"/></cols>"));
        QCOMPARE(element(sheet, "<sheetData>.*</sheetData>"),
                 QStringLiteral("<sheetData><row r=\"1\" spans=\"1:1\"><c r=\"A1\" s=\"1\" t=\"s\"><v>0</v></c></row>"
                                "<row r=\"2\" spans=\"1:1\"><c r=\"A2\" t=\"s\"><v>1</v></c></row>"
                                "<row r=\"3\" spans=\"1:1\"><c r=\"A3\" t=\"s\"><v>2</v></c></row></sheetData>"));
    }

    void refusals_data() {
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("handler");
        QTest::addColumn<QString>("message");
        // Excel allows no square brackets in a sheet name.
        QTest::newRow("sheet name refused") << "Pie [best]" << true << "Export failed";
    }
    void refusals() {
        QFETCH(QString, title);
        QFETCH(bool, handler);
        opener.handlerInstalled = handler;
        QListWidget list;
        testRun().carry(&list);
        list.addItem("Bread");
        Export_List(m_settings, title, &list, ExportTarget::Spreadsheet);
        // QTEST compares with the row's "message" column. If no dialog came up, value(0) gives an
        // empty text and the comparison fails in the ordinary way.
        QTEST(Dialogs::Testing::shownTexts().value(0), "message");
    }

    void without_a_spreadsheet_program_the_workbook_is_kept_in_the_export_folder() {
        opener.handlerInstalled = false;
        QTemporaryDir exports;
        m_settings.Export_Path = exports.path() + "/";
        // With Recipes.xlsx taken, the kept workbook must find a free name, and numbering starts
        // at 2. The file's size of 0 is checked afterwards to show that it was left alone.
        QFile taken(exports.filePath("Recipes.xlsx")); // never replaced
        QVERIFY(taken.open(QIODevice::WriteOnly));
        taken.close();
        QListWidget list;
        testRun().carry(&list);
        list.addItem("Bread");
        Export_List(m_settings, "Recipes", &list, ExportTarget::Spreadsheet);
        const QString kept = exports.filePath("Recipes (2).xlsx");
        QCOMPARE(Dialogs::Testing::shownTexts(),
                 QStringList{"Unable to link with MS Excel, it seems as it is not installed on "
                             "this computer.\n\nThe workbook was saved as " +
                             QDir::toNativeSeparators(kept)});
        QCOMPARE(element(unpacked(kept, "xl/worksheets/sheet1.xml"), "<sheetData>.*</sheetData>"),
                 QStringLiteral("<sheetData><row r=\"1\" spans=\"1:1\"><c r=\"A1\" s=\"1\" t=\"s\"><v>0</v></c></row>"
                                "<row r=\"2\" spans=\"1:1\"><c r=\"A2\" t=\"s\"><v>1</v></c></row></sheetData>"));
        QCOMPARE(taken.size(), 0);
        // The temporary folder it was written in is gone.
        QCOMPARE(opener.files.size(), 1);
        QVERIFY(!QFileInfo::exists(QFileInfo(opener.files.first()).absolutePath()));
    }

    // An export folder relative to nothing in particular (a hand-edited
    // setting) is not taken to mean the current folder: the user's documents
    // are, else the home folder.
    void a_kept_workbook_never_lands_in_the_current_folder() {
        opener.handlerInstalled = false;
        QTemporaryDir home, current;
        // The folder really exists below the current one, so an export that took "exports/"
        // literally would succeed there and be caught by the last check.
        QVERIFY(QDir(current.path()).mkdir("exports"));
        const QString before = QDir::currentPath();
        const QByteArray homeBefore = qgetenv("HOME");
        QDir::setCurrent(current.path());
        // Qt looks up the home folder through HOME on Unix. The new one holds no documents folder,
        // so the workbook is expected in the home folder itself.
        qputenv("HOME", home.path().toUtf8());
        m_settings.Export_Path = "exports/";
        QListWidget list;
        testRun().carry(&list);
        list.addItem("Bread");
        Export_List(m_settings, "Recipes", &list, ExportTarget::Spreadsheet);
        // The current folder and HOME belong to the whole process. They are put back before the
        // comparisons because a failing QCOMPARE returns at once and would skip the lines after
        // it.
        QDir::setCurrent(before);
        qputenv("HOME", homeBefore);
        QCOMPARE(Dialogs::Testing::shownTexts(),
                 QStringList{"Unable to link with MS Excel, it seems as it is not installed on "
                             "this computer.\n\nThe workbook was saved as " +
                             QDir::toNativeSeparators(home.filePath("Recipes.xlsx"))});
        QCOMPARE(QDir(current.filePath("exports")).entryList(QDir::Files), QStringList{});
    }
};

// Lists and tables are widgets and need the full application object that this macro creates.
QTEST_MAIN(TestExport)
#include "tst_export.moc"

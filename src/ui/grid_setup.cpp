/*
 * Gives windows their shared parts: it styles a figure grid, works out the height it needs, and
 * appends a status bar or notes group to a layout. setupFigureGrid sets the default row height
 * that gridHeightForRows multiplies, so measure after the setup. The two add functions put their
 * widget at the end of the given layout, so the order of the calls is the order in the layout.
 */
#include "ui/grid_setup.h"

#include "ui/app_style.h"
#include "ui/palette.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStatusBar>
#include <QTableView>
#include <QTextDocument>
#include <QVBoxLayout>

void setupFigureGrid(QTableView* grid, const QString& objectName, int rowHeight) {
    grid->setObjectName(objectName);
    grid->setFont(gridFont());
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setMinimumSectionSize(rowHeight); // the style's would be larger
    grid->verticalHeader()->setDefaultSectionSize(rowHeight);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Palette::setBackground(grid, Palette::kCream);
}

int gridHeightForRows(const QTableView* grid, int rows) {
    // The frame counts at top and bottom: with a frame of 1 and 5 rows of 20 this gives 2 + 100 =
    // 102.
    int height = 2 * grid->frameWidth() + rows * grid->verticalHeader()->defaultSectionSize();
    // isHidden, unlike isVisible, is right before the window is first shown.
    if (!grid->horizontalHeader()->isHidden())
        height += grid->horizontalHeader()->sizeHint().height();
    // A bar shown as needed counts too, since it would otherwise cover part of the last row.
    if (grid->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
        height += grid->horizontalScrollBar()->sizeHint().height();
    return height;
}

QStatusBar* addStatusBar(QWidget* window, QBoxLayout* layout, const QString& objectName) {
    auto* statusBar = new QStatusBar(window);
    statusBar->setObjectName(objectName);
    statusBar->setSizeGripEnabled(false);
    layout->addWidget(statusBar);
    return statusBar;
}

QPlainTextEdit* addNotesBox(QWidget* window, QBoxLayout* layout, const QString& hint) {
    auto* notes = new QGroupBox(QCoreApplication::translate("GridSetup", " Notes "), window);
    auto* notesLayout = new QVBoxLayout(notes);
    notesLayout->setContentsMargins(4, 2, 4, 4);
    auto* memo = new QPlainTextEdit(notes);
    memo->setObjectName(QStringLiteral("Memo"));
    memo->setToolTip(hint);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The document keeps its margin above and below the text, inside the frame; without both, the
    // third line would be cut off.
    const int frame = 2 * memo->frameWidth() + int(2 * memo->document()->documentMargin());
    memo->setFixedHeight(3 * memo->fontMetrics().lineSpacing() + frame);
    notesLayout->addWidget(memo);
    layout->addWidget(notes);
    return memo;
}

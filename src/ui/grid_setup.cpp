#include "ui/grid_setup.h"

#include "ui/palette.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QStatusBar>
#include <QTableView>

void Setup_Figure_Grid(QTableView* grid, const QString& objectName, int rowHeight) {
    grid->setObjectName(objectName);
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setDefaultSectionSize(rowHeight);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setStyleSheet(
        QStringLiteral("%1 { background: %2; }")
            .arg(QLatin1String(grid->metaObject()->className()), Palette::Css(Palette::Cream)));
}

QStatusBar* Add_Status_Bar(QWidget* window, QBoxLayout* layout, const QString& objectName) {
    auto* statusBar = new QStatusBar(window);
    statusBar->setObjectName(objectName);
    statusBar->setSizeGripEnabled(false);
    layout->addWidget(statusBar);
    return statusBar;
}

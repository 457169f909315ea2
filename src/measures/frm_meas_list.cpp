#include "measures/frm_meas_list.h"

#include "app/dialogs.h"
#include "app/wait_cursor.h"
#include "data/tmdb.h"
#include "export/frm_excel.h"
#include "measures/measurements.h"

#include <QActionGroup>
#include <QContextMenuEvent>
#include <QListWidget>
#include <QMenuBar>
#include <QStatusBar>
#include <QVBoxLayout>

QPointer<Tfrm_meas_list> frm_meas_list;

Tfrm_meas_list::Tfrm_meas_list(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("frm_meas_list"));
    setWindowTitle(QStringLiteral("Measurements"));
    resize(220, 360);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* menuBar = new QMenuBar(this);
    layout->setMenuBar(menuBar);

    QMenu* item = menuBar->addMenu(QStringLiteral("Item"));
    addItemCommands(item, QStringLiteral("Menu_"));
    QMenu* display = item->addMenu(QStringLiteral("Display"));
    Menu_Display_Mine =
        addAction(display, QStringLiteral("Menu_Display_Mine"), QStringLiteral("My Measurements"),
                  &Tfrm_meas_list::Menu_Display_MineClick);
    Menu_Display_All =
        addAction(display, QStringLiteral("Menu_Display_All"), QStringLiteral("All Measurments"),
                  &Tfrm_meas_list::Menu_Display_AllClick);
    Menu_Display_Mine->setCheckable(true);
    Menu_Display_All->setCheckable(true);
    Menu_Display_All->setChecked(true);

    QMenu* exportMenu = menuBar->addMenu(QStringLiteral("Export"));
    QAction* excel = exportMenu->addAction(QStringLiteral("Excel"));
    excel->setObjectName(QStringLiteral("Menu_Export_Excel"));
    connect(excel, &QAction::triggered, this,
            [this] { Export_List(windowTitle(), ListBox, Export_Target::Spreadsheet); });
    QAction* csv = exportMenu->addAction(QStringLiteral("CSV File"));
    csv->setObjectName(QStringLiteral("Menu_Export_CSVFile"));
    connect(csv, &QAction::triggered, this,
            [this] { Export_List(windowTitle(), ListBox, Export_Target::Csv_File); });
    QAction* closeItem = menuBar->addAction(QStringLiteral("Close"));
    closeItem->setObjectName(QStringLiteral("Menu_Exit"));
    connect(closeItem, &QAction::triggered, this, &QWidget::close);

    ListBox = new QListWidget(this);
    ListBox->setObjectName(QStringLiteral("ListBox"));
    ListBox->setStyleSheet(QStringLiteral("QListWidget { background: #FFFBF0; }"));
    ListBox->setToolTip(QStringLiteral(
        "Double click to view measure conversions.\nRight cliuck mouse for Popup Menu"));
    ListBox->setDragEnabled(true);
    ListBox->setDragDropMode(QAbstractItemView::DragOnly);
    connect(ListBox, &QListWidget::itemClicked, this, &Tfrm_meas_list::ListBoxClick);
    connect(ListBox, &QListWidget::itemDoubleClicked, this, &Tfrm_meas_list::Menu_ConversionClick);
    layout->addWidget(ListBox);

    StatusBar = new QStatusBar(this);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    StatusBar->setSizeGripEnabled(false);
    layout->addWidget(StatusBar);

    Popup_Menu = new QMenu(this);
    Popup_Menu->setObjectName(QStringLiteral("Popup_Menu"));
    addItemCommands(Popup_Menu, QStringLiteral("Popup_"));

    Fill_Meas_List();
}

QAction* Tfrm_meas_list::addAction(QMenu* menu, const QString& name, const QString& text,
                                   void (Tfrm_meas_list::*handler)()) {
    QAction* action = menu->addAction(text);
    action->setObjectName(name);
    connect(action, &QAction::triggered, this, handler);
    return action;
}

// New, Delete, Clone and Conversion, in the menu bar and in the pop-up alike.
void Tfrm_meas_list::addItemCommands(QMenu* menu, const QString& namePrefix) {
    const struct {
        const char* text;
        void (Tfrm_meas_list::*handler)();
    } commands[] = {{"New", &Tfrm_meas_list::Menu_NewClick},
                    {"Delete", &Tfrm_meas_list::Menu_DeleteClick},
                    {"Clone", &Tfrm_meas_list::Menu_CloneClick},
                    {"Conversion", &Tfrm_meas_list::Menu_ConversionClick}};
    for (const auto& command : commands) {
        const QString text = QString::fromLatin1(command.text);
        addAction(menu, namePrefix + text, text, command.handler);
    }
}

void Tfrm_meas_list::contextMenuEvent(QContextMenuEvent* event) {
    Popup_Menu->popup(event->globalPos());
}

QStringList Tfrm_meas_list::Entries() const {
    QStringList entries;
    for (int i = 0; i < ListBox->count(); ++i)
        entries << ListBox->item(i)->text();
    return entries;
}

QString Tfrm_meas_list::Selected() const {
    const QListWidgetItem* item = ListBox->currentItem();
    return item ? item->text() : QString();
}

void Tfrm_meas_list::showCount() {
    const int count = ListBox->count();
    StatusBar->showMessage(QStringLiteral(" %1 %2").arg(count).arg(
        count == 1 ? QStringLiteral("item") : QStringLiteral("items")));
}

void Tfrm_meas_list::Fill_Meas_List() {
    if (!MDB)
        return;
    WaitCursor wait;
    ListBox->clear();
    ListBox->addItems(MDB->Query_Meas_Names(Menu_Display_Mine->isChecked()));
    if (ListBox->count() > 0)
        ListBox->setCurrentRow(0);
    // The fill always counts in the plural.
    StatusBar->showMessage(QStringLiteral(" %1 items").arg(ListBox->count()));
}

void Tfrm_meas_list::select(const QString& name) {
    const auto found = ListBox->findItems(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (!found.isEmpty())
        ListBox->setCurrentItem(found.first());
}

// The conversions editor is not part of the program yet; once it is, these
// show it for the selected entry (Conversion) or make it follow the
// selection while it is showing (refresh).
void Tfrm_meas_list::refreshConversions() {}

void Tfrm_meas_list::ListBoxClick() {
    refreshConversions();
}

void Tfrm_meas_list::Menu_ConversionClick() {}

// Trimmed; empty (or cancelled) ends the command silently, a refused name
// shows why. Answers the name to use, or empty.
QString Tfrm_meas_list::askName(const QString& caption, const QString& prompt) {
    const std::optional<QString> answer = Dialogs::input(this, caption, prompt);
    const QString name = answer.value_or(QString()).trimmed();
    if (name.isEmpty())
        return QString();
    const QString problem = Measurements::nameProblem(*MDB, name);
    if (!problem.isEmpty()) {
        Dialogs::error(this, problem);
        return QString();
    }
    return name;
}

void Tfrm_meas_list::Menu_NewClick() {
    const QString name = askName(QStringLiteral("Enter new measurement"), QString());
    if (name.isEmpty())
        return;
    if (!Measurements::create(*MDB, name)) {
        Dialogs::error(this, QStringLiteral("The measurement could not be saved."));
        return;
    }
    Fill_Meas_List();
    select(name);
    refreshConversions();
}

void Tfrm_meas_list::Menu_CloneClick() {
    const QString source = Selected();
    if (source.isEmpty())
        return;
    const QString name =
        askName(QString(), QStringLiteral("Clone ") + source + QStringLiteral(" as: "));
    if (name.isEmpty())
        return;
    if (!Measurements::clone(*MDB, source, name)) {
        Dialogs::error(this, QStringLiteral("The measurement could not be saved."));
        return;
    }
    Fill_Meas_List();
    select(name);
}

void Tfrm_meas_list::Menu_DeleteClick() {
    const QString name = Selected();
    if (name.isEmpty())
        return;
    if (ListBox->count() == 1) {
        Dialogs::error(this, QStringLiteral("You may not delete last measurement"));
        return;
    }
    const QString recipe = MDB->Meas_In_Recipe(name);
    if (!recipe.isEmpty()) {
        Dialogs::error(this, QStringLiteral("Can not delete mesurement: ") + name +
                                 QStringLiteral("\n\nIt is used in recipe: ") + recipe);
        return;
    }
    if (!Dialogs::confirm(this, QStringLiteral("Delete: ") + name))
        return;
    const int position = ListBox->currentRow();
    if (!Measurements::remove(*MDB, name)) {
        Dialogs::error(this, QStringLiteral("The measurement could not be deleted."));
        return;
    }
    delete ListBox->takeItem(position);
    showCount();
    ListBox->setCurrentRow(qMin(position, ListBox->count() - 1));
    refreshConversions();
}

void Tfrm_meas_list::Menu_Display_MineClick() {
    Menu_Display_Mine->setChecked(true);
    if (!Menu_Display_All->isChecked())
        return; // already the mode shown
    Menu_Display_All->setChecked(false);
    Fill_Meas_List();
    refreshConversions();
}

void Tfrm_meas_list::Menu_Display_AllClick() {
    Menu_Display_All->setChecked(true);
    if (!Menu_Display_Mine->isChecked())
        return;
    Menu_Display_Mine->setChecked(false);
    Fill_Meas_List();
    refreshConversions();
}

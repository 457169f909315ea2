/*
 * Shows the measurements in a list and runs the commands on it, leaving the storage work to the
 * Measurements and Conversions functions. Commands that add a name ask for it first, write it,
 * then refill the list and select the new entry, since a refill puts the selection back on the
 * first row. Deleting instead takes the one row out of the widget, so the user keeps their place.
 * The conversions editor is a separate screen looked up by name through the run context, and it is
 * handed the selected name together with the entries now shown.
 */
#include "measures/frm_meas_list.h"

#include "data/tmdb.h"
#include "measures/conversions.h"
#include "measures/frm_meas_conv.h"
#include "measures/measurements.h"
#include "ui/dialogs.h"
#include "ui/run_context.h"
#include "ui/screen_names.h"
#include "ui/wait_cursor.h"

#include <QListWidget>
#include <QMenu>

// The order matters here: Fill_Meas_List reads Menu_Display_Mine, so both display actions must
// exist before the first fill near the end.
Tfrm_meas_list::Tfrm_meas_list(RunContext& context, TMDB& mdb, QWidget* parent)
    : ListWindow(mdb, ScreenName::frm_meas_list, QStringLiteral("Measurements"), parent),
      m_context(context) {
    resize(220, 360);

    QMenu* item = addMenu(tr("Item"), QStringLiteral("menuItem"));
    addItemCommand(item, QStringLiteral("New"), tr("New"), [this] { Menu_NewClick(); });
    addItemCommand(item, QStringLiteral("Delete"), tr("Delete"), [this] { Menu_DeleteClick(); });
    addItemCommand(item, QStringLiteral("Clone"), tr("Clone"), [this] { Menu_CloneClick(); });
    addItemCommand(item, QStringLiteral("Conversion"), tr("Conversion"),
                   [this] { Menu_ConversionClick(); });
    QMenu* display = item->addMenu(QStringLiteral("Display"));
    Menu_Display_Mine = addAction(display, QStringLiteral("Menu_Display_Mine"),
                                  tr("My Measurements"), [this] { Menu_Display_MineClick(); });
    Menu_Display_All = addAction(display, QStringLiteral("Menu_Display_All"), tr("All Measurments"),
                                 [this] { Menu_Display_AllClick(); });
    // The two actions behave as a pair of radio buttons, kept exclusive by their click handlers.
    // All is checked to start with, so the first fill is not limited to My Measurements.
    Menu_Display_Mine->setCheckable(true);
    Menu_Display_All->setCheckable(true);
    Menu_Display_All->setChecked(true);
    item->addSeparator();
    addAction(item, QStringLiteral("menuAddReverse"), tr("Add Reverse Conversions"),
              [this] { addReverseConversions(); });
    addExportMenu();
    addCloseCommand();

    ListBox->setToolTip(
        tr("Double click to view measure conversions.\nRight cliuck mouse for Popup Menu"));
    connect(ListBox, &QListWidget::itemClicked, this, &Tfrm_meas_list::ListBoxClick);
    // Qt sends itemClicked before itemDoubleClicked, so a double click first refreshes an editor
    // that is already open and then runs the command that opens it.
    connect(ListBox, &QListWidget::itemDoubleClicked, this, &Tfrm_meas_list::Menu_ConversionClick);

    Fill_Meas_List();
    followChangesElsewhere([this] { Fill_Meas_List(); });
}

// The lambda reads the display mode when it is called, so switching between Mine and All only
// needs the check marks set before a refill.
void Tfrm_meas_list::Fill_Meas_List() {
    WaitCursor wait;
    const bool read = fillEntries(
        m_mdb.ADO_MAIN, [this] { return m_mdb.queryMeasNames(Menu_Display_Mine->isChecked()); });
    // A refill starts at the first row. Callers that want another row must select it afterwards,
    // as New and Clone do.
    if (ListBox->count() > 0)
        ListBox->setCurrentRow(0);
    if (read)
        showCount(); // the fill always counts in the plural
}

void Tfrm_meas_list::addReverseConversions() {
    // Three outcomes: no value means failure with the reason in error, an empty list means nothing
    // was missing, otherwise it holds one line for each conversion added.
    std::optional<QStringList> added;
    QString error;
    {
        // The inner block ends the wait cursor before a message box opens.
        WaitCursor wait;
        added = Conversions::addReverseConversions(m_mdb, &error);
    }
    if (!added) {
        Dialogs::error(this, error);
        return;
    }
    if (added->isEmpty()) {
        Dialogs::information(this, tr("Every conversion has its reverse already."));
        return;
    }
    Dialogs::information(this, tr("Reverse conversions added: %1\n\n").arg(added->size()) +
                                   added->join(QLatin1Char('\n')));
    refreshConversions();
}

// The conversions editor follows the selection while it is showing.
void Tfrm_meas_list::refreshConversions() {
    auto* editor = m_context.screens().existing<Tfrm_meas_conv>(ScreenName::frm_meas_conv);
    if (editor && editor->isVisible() && !selected().isEmpty())
        editor->Show_Meas_Conversions(selected(), entries());
}

void Tfrm_meas_list::ListBoxClick() {
    refreshConversions();
}

void Tfrm_meas_list::Menu_ConversionClick() {
    if (selected().isEmpty())
        return;
    // Unlike refreshConversions, this goes through screen() and does not ask whether the editor is
    // visible, as the user has asked for it.
    if (auto* editor = m_context.screens().screen<Tfrm_meas_conv>(ScreenName::frm_meas_conv))
        editor->Show_Meas_Conversions(selected(), entries());
}

// Closing the list takes the conversions editor with it.
void Tfrm_meas_list::closeEvent(QCloseEvent* event) {
    if (QWidget* editor = m_context.screens().existing(ScreenName::frm_meas_conv))
        editor->close();
    ListWindow::closeEvent(event);
}

// Trimmed; empty (or cancelled) ends the command silently, a refused name
// shows why. Answers the name to use, or empty.
QString Tfrm_meas_list::askName(const QString& caption, const QString& prompt) {
    // A cancelled dialog gives no value and an answer of blanks trims to nothing, so both leave by
    // the same empty return.
    const std::optional<QString> answer = Dialogs::input(this, caption, prompt);
    const QString name = answer.value_or(QString()).trimmed();
    if (name.isEmpty())
        return QString();
    const QString problem = Measurements::nameProblem(m_mdb, name);
    if (!problem.isEmpty()) {
        Dialogs::error(this, problem);
        return QString();
    }
    return name;
}

// A name taken meanwhile says so; any other failure names its reason.
void Tfrm_meas_list::reportSaveFailure(const QString& nameProblem) {
    Dialogs::error(this, nameProblem.isEmpty() ? tr("The measurement could not be saved.\n") +
                                                     m_mdb.ADO_MAIN.lastError()
                                               : nameProblem);
}

void Tfrm_meas_list::Menu_NewClick() {
    const QString name = askName(tr("Enter new measurement"), QString());
    if (name.isEmpty())
        return;
    QString why;
    // The name is checked again inside create, so why is filled when it was taken after askName
    // looked. It stays empty when the write itself failed, and reportSaveFailure then shows the
    // database error.
    if (!Measurements::create(m_mdb, name, &why)) {
        reportSaveFailure(why);
        return;
    }
    Fill_Meas_List();
    select(name);
    refreshConversions();
}

void Tfrm_meas_list::Menu_CloneClick() {
    // The source is read before the name dialog and before the refill, which moves the selection.
    const QString source = selected();
    if (source.isEmpty())
        return;
    const QString name = askName(QString(), tr("Clone ") + source + tr(" as: "));
    if (name.isEmpty())
        return;
    QString why;
    if (!Measurements::clone(m_mdb, source, name, &why)) {
        reportSaveFailure(why);
        return;
    }
    Fill_Meas_List();
    select(name);
}

void Tfrm_meas_list::Menu_DeleteClick() {
    const QString name = selected();
    if (name.isEmpty())
        return;
    // The count is of the rows shown, so in the My Measurements mode it is the last one shown that
    // is kept.
    if (ListBox->count() == 1) {
        Dialogs::error(this, tr("You may not delete last measurement"));
        return;
    }
    const QString recipe = m_mdb.Meas_In_Recipe(name);
    if (!recipe.isEmpty()) {
        Dialogs::error(this, tr("Can not delete mesurement: ") + name +
                                 tr("\n\nIt is used in recipe: ") + recipe);
        return;
    }
    if (!Dialogs::confirm(this, tr("Delete: ") + name))
        return;
    const int position = ListBox->currentRow();
    if (!Measurements::remove(m_mdb, name)) {
        Dialogs::error(this,
                       tr("The measurement could not be deleted.\n") + m_mdb.ADO_MAIN.lastError());
        return;
    }
    delete ListBox->takeItem(position);
    showCountIn(StatusBar, ListBox->count());
    // The selection stays at the same position, which now holds the next entry, or moves to the
    // new last row. With 5 rows, deleting row 4 leaves 4 rows and selects qMin(4, 3) = 3; deleting
    // row 1 selects row 1 again.
    ListBox->setCurrentRow(qMin(position, ListBox->count() - 1));
    refreshConversions();
}

void Tfrm_meas_list::Menu_Display_MineClick() {
    // Clicking a checkable action flips its mark before this runs, so a click on the mode already
    // shown would clear it. Setting it again keeps one of the two checked at all times.
    Menu_Display_Mine->setChecked(true);
    if (!Menu_Display_All->isChecked())
        return; // already the mode shown
    Menu_Display_All->setChecked(false);
    Fill_Meas_List();
    refreshConversions();
}

void Tfrm_meas_list::Menu_Display_AllClick() {
    // The mirror of Menu_Display_MineClick: if Mine is unchecked, All was already the mode and no
    // refill is needed.
    Menu_Display_All->setChecked(true);
    if (!Menu_Display_Mine->isChecked())
        return;
    Menu_Display_Mine->setChecked(false);
    Fill_Meas_List();
    refreshConversions();
}

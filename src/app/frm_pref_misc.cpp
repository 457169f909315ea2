/*
 * Lets the user choose the number of decimals, whether the desktop layout is saved and whether
 * tool tips show. Each show loads the controls from the settings in memory, and a click on one
 * marks the dialog as changed. Saving writes the database row first and the settings in memory
 * after it, then clears the mark. Closing asks for confirmation only while the mark is set.
 */
#include "app/frm_pref_misc.h"

#include "app/app_settings.h"
#include "data/cust_settings.h"
#include "data/db_names.h"
#include "data/tmdb.h"
#include "ui/dialogs.h"
#include "ui/menu_actions.h"
#include "ui/palette.h"
#include "ui/screen_names.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QMenuBar>
#include <QRadioButton>
#include <QVBoxLayout>

Tfrm_pref_misc::Tfrm_pref_misc(TMDB& mdb, QWidget* parent) : QDialog(parent, Qt::Tool), m_mdb(mdb) {
    setObjectName(ScreenName::frm_pref_misc);
    setWindowTitle(tr("Preferences"));
    Palette::setBackground(this, Palette::kCream);
    auto* layout = new QVBoxLayout(this);
    auto* menuBar = new QMenuBar(this);
    layout->setMenuBar(menuBar);
    QMenu* item = addNamedMenu(menuBar, QStringLiteral("menuItem"), tr("Item"));
    addMenuAction(item, QStringLiteral("Menu_Item_Save"), tr("Save"), this,
                  &Tfrm_pref_misc::Menu_Item_SaveClick);
    // The call is virtual, so it reaches the override below and its question, as Escape does.
    addMenuAction(menuBar, QStringLiteral("Menu_Close"), tr("Close"), this,
                  &QDialog::reject);

    auto* row = new QHBoxLayout;
    RG_Decimal_Pt = new QGroupBox(tr(" Decimal Point "), this);
    RG_Decimal_Pt->setObjectName(QStringLiteral("RG_Decimal_Pt"));
    RG_Decimal_Pt->setToolTip(
        tr("Select the number of decimals to be displayed for numeric  fields"));
    auto* items = new QGridLayout(RG_Decimal_Pt);
    for (int i = 0; i < 6; ++i) {
        auto* button = new QRadioButton(QString::number(i + 1), RG_Decimal_Pt);
        button->setObjectName(QStringLiteral("radioDecimalPt%1").arg(i + 1));
        // The remainder gives the row and the quotient the column: i = 4, the button for 5
        // decimals, lands in row 1, column 1.
        items->addWidget(button, i % 3, i / 3); // two columns
        // The clicked signal is used because it stays silent when code sets the check, so filling
        // in the controls does not count as a change.
        connect(button, &QRadioButton::clicked, this, [this] { m_changed = true; });
        decimalItems << button;
    }
    auto* boxes = new QVBoxLayout;
    CB_Save_Desktop = new QCheckBox(tr("Save Desktop"), this);
    CB_Save_Desktop->setObjectName(QStringLiteral("CB_Save_Desktop"));
    CB_Save_Desktop->setToolTip(tr("Save desktyop layout when exiting "));
    CB_Show_Hints = new QCheckBox(tr("Show Tool Tips"), this);
    CB_Show_Hints->setObjectName(QStringLiteral("CB_Show_Hints"));
    CB_Show_Hints->setToolTip(tr("Turn on or off the Tool Tips"));
    for (QCheckBox* box : {CB_Save_Desktop, CB_Show_Hints}) {
        connect(box, &QCheckBox::clicked, this, [this] { m_changed = true; });
        boxes->addWidget(box);
    }
    row->addWidget(RG_Decimal_Pt);
    row->addLayout(boxes);
    layout->addLayout(row);
    // Comes last, since the size hint depends on the controls laid out above. The box never gets
    // smaller than 251 by 101.
    setFixedSize(sizeHint().expandedTo(QSize(251, 101)));
}

void Tfrm_pref_misc::showEvent(QShowEvent* event) {
    FormShow();
    QDialog::showEvent(event);
}

void Tfrm_pref_misc::FormShow() {
    // The list counts from 0 and the setting from 1. A setting outside 1 to 6 finds no button and
    // falls back to the first.
    decimalItems.value(m_mdb.Cust_Settings.Decimal_Pt - 1, decimalItems.first())
        ->setChecked(true);
    CB_Save_Desktop->setChecked(m_mdb.Cust_Settings.Save_Desktop);
    CB_Show_Hints->setChecked(m_mdb.Cust_Settings.Show_Hint);
    setApplicationHints(m_mdb.Cust_Settings.Show_Hint);
    m_changed = false;
}

// Clicks the button as a user would, so the change is marked too. The number must be from 1 to 6,
// because the list is read without a fallback.
void Tfrm_pref_misc::chooseDecimals(int decimals) {
    decimalItems.at(decimals - 1)->click();
}

void Tfrm_pref_misc::Menu_Item_SaveClick() {
    // One decimal is what gets saved should no button be checked.
    int decimals = 1;
    for (int i = 0; i < decimalItems.size(); ++i)
        if (decimalItems.at(i)->isChecked())
            decimals = i + 1;
    // On failure the settings in memory and the changed mark stay as they were, so the user can
    // try again and is still asked on closing.
    if (!m_mdb.writeCustRow({{DbNames::kCustDecimalPt, decimals},
                             {DbNames::kCustSaveDesktop, CB_Save_Desktop->isChecked()},
                             {DbNames::kCustShowHint, CB_Show_Hints->isChecked()}})) {
        Dialogs::error(this, tr("The preferences could not be saved.\n") +
                                 m_mdb.ADO_CUST.lastError());
        return;
    }
    // The value is between 1 and 6, so narrowing it to a byte loses nothing.
    m_mdb.Cust_Settings.Decimal_Pt = quint8(decimals);
    m_mdb.Cust_Settings.Save_Desktop = CB_Save_Desktop->isChecked();
    m_mdb.Cust_Settings.Show_Hint = CB_Show_Hints->isChecked();
    setApplicationHints(m_mdb.Cust_Settings.Show_Hint);
    // Saving leaves the dialog open; with the mark cleared it now closes without a question.
    m_changed = false;
}

void Tfrm_pref_misc::reject() {
    // Returning without calling the base class is what keeps the dialog open when the user
    // declines.
    if (m_changed &&
        !Dialogs::confirmDiscard(this, tr("Do you want to close without saving?")))
        return;
    QDialog::reject();
}

/*
 * Asks how many grams an amount of a household measure of one USDA food weighs and turns the
 * answer into a conversion result. Run_Gram_Conversion sets the food's name and hints, runs the
 * dialog modally and reads the entry fields once it has closed. Showing the dialog resets those
 * fields, and choosing a measure, by hand or by drop, proposes its standard weight. Accepting
 * closes the dialog only when the entry passes its check, so the result is built from a checked
 * entry.
 */
#include "pantry/frm_100gram.h"

#include "data/number_text.h"
#include "data/tmdb.h"
#include "ui/dialogs.h"
#include "ui/drag_texts.h"
#include "ui/entry_launchers.h"
#include "ui/key_filter.h"
#include "ui/menu_actions.h"
#include "ui/screen_names.h"
#include "usda/usda_details.h"

#include <QComboBox>
#include <QDropEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QStatusBar>
#include <QVBoxLayout>

Tfrm_100gram::Tfrm_100gram(TMDB& mdb, QWidget* parent) : QDialog(parent), m_mdb(mdb) {
    setObjectName(ScreenName::frm_100gram);
    setWindowTitle(tr("USDA Gram Conversion"));

    auto* layout = new QVBoxLayout(this);
    auto* menuBar = new QMenuBar(this);
    layout->setMenuBar(menuBar);
    QMenu* item = addNamedMenu(menuBar, QStringLiteral("menuItem"), tr("Item"));
    addMenuAction(item, QStringLiteral("Menu_Item_Accept"), tr("Accept"), this,
                  &Tfrm_100gram::Menu_Item_AcceptClick);
    addMenuAction(menuBar, QStringLiteral("Menu_Close"), tr("Close"), this,
                  &Tfrm_100gram::Menu_CloseClick);

    Lbl_USDA_Name = new QLabel(this);
    Lbl_USDA_Name->setObjectName(QStringLiteral("Lbl_USDA_Name"));
    Lbl_USDA_Name->setWordWrap(true);
    QFont bold = Lbl_USDA_Name->font();
    bold.setBold(true);
    Lbl_USDA_Name->setFont(bold);
    layout->addWidget(Lbl_USDA_Name);

    Lbl_USDA_Conv = new QLabel(tr("USDA Conversion Hints:"), this);
    Lbl_USDA_Conv->setObjectName(QStringLiteral("Lbl_USDA_Conv"));
    layout->addWidget(Lbl_USDA_Conv);
    auto* hints = new QGridLayout;
    for (int i = 0; i < GramConversion::kHintLines; ++i) {
        auto* hint = new QLabel(this);
        hint->setObjectName(QStringLiteral("lbl_conv_%1").arg(i + 1));
        // With i = 6 the label lbl_conv_7 lands in row 1 of column 1, so the hints read downwards
        // and not across.
        hints->addWidget(hint, i % 5, i / 5); // 1 to 5 left, 6 to 10 right
        lblConv << hint;
    }
    layout->addLayout(hints);

    auto* entry = new QHBoxLayout;
    Edit_Conv_Amnt = new QLineEdit(this);
    Edit_Conv_Amnt->setObjectName(QStringLiteral("Edit_Conv_Amnt"));
    Edit_Conv_Amnt->setToolTip(tr("Double click to launch keypad"));
    installKeyFilter(Edit_Conv_Amnt, KeyRule::ConversionAmount);
    installKeypadLauncher(Edit_Conv_Amnt, {false, true, true});
    CBox_Conv_Meas = new QComboBox(this);
    CBox_Conv_Meas->setObjectName(QStringLiteral("CBox_Conv_Meas"));
    CBox_Conv_Meas->setToolTip(tr("Enter common unit of measure from drop-down list "
                                  "or drag and drop from Measurement PickList"));
    CBox_Conv_Meas->setMaxVisibleItems(20);
    CBox_Conv_Meas->setAcceptDrops(true);
    // Drag and drop events meant for the box pass through this dialog's eventFilter first, which
    // is where a dragged measurement is taken.
    CBox_Conv_Meas->installEventFilter(this);
    // QComboBox::activated comes from a choice by the user and not from setCurrentIndex. FormShow
    // can therefore reset the box without a proposal, and a drop has to call the handler itself.
    connect(CBox_Conv_Meas, &QComboBox::activated, this, &Tfrm_100gram::CBox_Conv_MeasChange);
    auto* equals = new QLabel(QStringLiteral("="), this);
    equals->setObjectName(QStringLiteral("Label1"));
    Edit_Conv_Grams = new QLineEdit(this);
    Edit_Conv_Grams->setObjectName(QStringLiteral("Edit_Conv_Grams"));
    Edit_Conv_Grams->setToolTip(tr("Enter the number of grams for the common unit of measure"));
    installKeyFilter(Edit_Conv_Grams, KeyRule::Grams);
    installKeypadLauncher(Edit_Conv_Grams, {false, true, false});
    auto* grams = new QLabel(tr("grams"), this);
    grams->setObjectName(QStringLiteral("Label2"));
    entry->addWidget(Edit_Conv_Amnt);
    entry->addWidget(CBox_Conv_Meas, 1);
    entry->addWidget(equals);
    entry->addWidget(Edit_Conv_Grams);
    entry->addWidget(grams);
    layout->addLayout(entry);

    StatusBar = new QStatusBar(this);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    StatusBar->setSizeGripEnabled(false);
    layout->addWidget(StatusBar);
}

// Goes through every label, not just as many as there are lines: QStringList::value gives an empty
// string past the end, which clears and hides what an earlier food left there. Three lines leave
// labels 4 to 10 hidden.
void Tfrm_100gram::showHints(const QStringList& lines) {
    for (int i = 0; i < lblConv.size(); ++i) {
        const QString line = lines.value(i);
        lblConv[i]->setText(line);
        lblConv[i]->setVisible(!line.isEmpty());
    }
    // Has to follow the loop, which has just hidden the first label.
    if (lines.isEmpty()) {
        lblConv[0]->setText(tr("-none-"));
        lblConv[0]->setVisible(true);
    }
}

GramConversionResult Tfrm_100gram::Run_Gram_Conversion(const QString& ndbNo,
                                                       const QString& currentName) {
    GramConversionResult result;
    const std::optional<QString> found = usdaDescription(m_mdb, ndbNo);
    if (!found)
        return result;
    const QString description = *found;
    Lbl_USDA_Name->setText(description);
    // Every weight stays in the list; the dialog shows the first ten.
    showHints(usdaGramWeightLines(m_mdb, ndbNo));
    // exec() shows the dialog and so runs FormShow, which would overwrite entry fields set before
    // this point. The name and the hints can be set earlier because FormShow leaves them alone.
    if (exec() != QDialog::Accepted)
        return result;

    const QString amountText = Edit_Conv_Amnt->text();
    const QString gramsText = Edit_Conv_Grams->text();
    const QString measure = CBox_Conv_Meas->currentText();
    const double amount = GramConversion::readNumber(amountText);
    // This only informs the user; the conversion goes ahead with the amount as entered.
    if (amount != 1)
        Dialogs::information(this, GramConversion::convertingNotice(amountText, measure));
    result.accepted = true;
    result.factor = GramConversion::Factor(amount, GramConversion::readNumber(gramsText));
    result.measure = measure;
    result.amountText = amountText;
    result.gramsText = gramsText;
    result.description = description;
    result.gramWeightLabel = GramConversion::gramWeightLabel(amountText, measure, gramsText);
    result.commonName = currentName;
    // An item without a name takes the food's name unasked, as the question is skipped when the
    // first test holds. Otherwise the current name stays unless the user agrees.
    if (currentName.isEmpty() || Dialogs::confirm(this, tr("Change Common Name?")))
        result.commonName = GramConversion::commonNameFrom(description);
    return result;
}

void Tfrm_100gram::showEvent(QShowEvent* event) {
    FormShow();
    QDialog::showEvent(event);
}

void Tfrm_100gram::FormShow() {
    Edit_Conv_Grams->setText(QStringLiteral("0.0"));
    Edit_Conv_Amnt->setText(QStringLiteral("1"));
    CBox_Conv_Meas->clear();
    // Read again at each showing, so measures added in the meantime are offered.
    QStringList names = m_mdb.queryMeasNames(false);
    names.sort(Qt::CaseInsensitive);
    CBox_Conv_Meas->addItems(names);
    // Adding items to an empty box selects the first one. Without this the dialog would open with
    // a measure the user never chose.
    CBox_Conv_Meas->setCurrentIndex(-1);
}

void Tfrm_100gram::CBox_Conv_MeasChange() {
    StatusBar->clearMessage();
    // Reset before the lookup, so that a measure without a standard weight does not keep the grams
    // proposed for the one chosen before it.
    Edit_Conv_Grams->setText(QStringLiteral("0.0"));
    const double grams = GramConversion::standardGrams(m_mdb, CBox_Conv_Meas->currentText());
    StatusBar->showMessage(GramConversion::standardStatus(grams));
    if (grams != 0)
        Edit_Conv_Grams->setText(plainNumberText(grams));
}

// A measurement dragged from the measurement list chooses it.
void Tfrm_100gram::cBoxConvMeasDragDrop(const QString& measure) {
    // A name that is not in the list, or differs in case, leaves the present choice and the grams
    // as they are.
    const int index = CBox_Conv_Meas->findText(measure, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index < 0)
        return;
    CBox_Conv_Meas->setCurrentIndex(index);
    CBox_Conv_MeasChange();
}

bool Tfrm_100gram::eventFilter(QObject* watched, QEvent* event) {
    if (watched == CBox_Conv_Meas) {
        if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
            // Qt derives the drag enter and drag move events from QDropEvent, so one cast serves
            // both.
            auto* drag = static_cast<QDropEvent*>(event);
            // Just a single dragged text can name a measure; with none or several the event goes
            // on to the default handling.
            if (draggedTexts(drag->mimeData()).size() == 1) {
                drag->acceptProposedAction();
                return true;
            }
        } else if (event->type() == QEvent::Drop) {
            auto* drop = static_cast<QDropEvent*>(event);
            const QStringList texts = draggedTexts(drop->mimeData());
            if (texts.size() == 1)
                cBoxConvMeasDragDrop(texts.first());
            drop->acceptProposedAction();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// An empty message means the entry is good. Otherwise the dialog stays open with the entry
// untouched and the focus goes to the field at fault.
void Tfrm_100gram::Menu_Item_AcceptClick() {
    const GramConversion::Problem problem = GramConversion::checkEntry(
        m_mdb, Edit_Conv_Amnt->text(), CBox_Conv_Meas->currentText(), Edit_Conv_Grams->text());
    if (problem.message.isEmpty()) {
        accept();
        return;
    }
    Dialogs::error(this, problem.message);
    switch (problem.focus) {
    case GramConversion::Field::Amount:
        Edit_Conv_Amnt->setFocus();
        break;
    case GramConversion::Field::Measure:
        CBox_Conv_Meas->setFocus();
        break;
    case GramConversion::Field::Grams:
        Edit_Conv_Grams->setFocus();
        break;
    case GramConversion::Field::None:
        break;
    }
}

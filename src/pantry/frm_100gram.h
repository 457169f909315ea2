#pragma once

#include "pantry/gram_conversion.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QStatusBar;
class TMDB;

// The USDA gram conversion: how many grams an amount of a household measure
// of the current USDA food weighs, with the USDA's own weights as hints and
// the measurement table's standard conversion as proposal.
class Tfrm_100gram : public QDialog {
    Q_OBJECT
public:
    Tfrm_100gram(TMDB& mdb, QWidget* parent = nullptr);

    // Modal; the current rows of the USDA tables are the chosen food.
    // currentName is the pantry item's name, which the result may replace.
    GramConversionResult Run_Gram_Conversion(const QString& ndbNo, const QString& currentName);

    void CBox_Conv_MeasChange();
    void cBoxConvMeasDragDrop(const QString& measure);
    void Menu_Item_AcceptClick();
    void Menu_CloseClick() { reject(); }

    QLabel* Lbl_USDA_Name;
    QLabel* Lbl_USDA_Conv;
    QList<QLabel*> lblConv; // lbl_conv_1 .. lbl_conv_10
    QLineEdit* Edit_Conv_Amnt;
    QComboBox* CBox_Conv_Meas;
    QLineEdit* Edit_Conv_Grams;
    QStatusBar* StatusBar;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormShow();
    void showHints(const QStringList& lines);

    TMDB& m_mdb;
};

#pragma once

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QRadioButton;
class TMDB;

// Preferences: decimals shown, Save Desktop and tool tips.
class Tfrm_pref_misc : public QDialog {
    Q_OBJECT
public:
    Tfrm_pref_misc(TMDB& mdb, QWidget* parent = nullptr);

    void Menu_Item_SaveClick();
    bool Changed() const { return m_changed; }
    void chooseDecimals(int decimals); // as a click on that item does

    QGroupBox* RG_Decimal_Pt;
    QList<QRadioButton*> decimalItems; // "1" to "6"
    QCheckBox* CB_Save_Desktop;
    QCheckBox* CB_Show_Hints;

public slots:
    // The close box, "Close" and Escape: unsaved changes ask first.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();

    TMDB& m_mdb;
    bool m_changed = false;
};

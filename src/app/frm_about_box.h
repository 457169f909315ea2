#pragma once

#include <QDialog>

struct Cust_Settings_Type;
class QLabel;
class QPushButton;

// The About box: made when opened, shown modally, destroyed when closed.
class Tfrm_about_box : public QDialog {
    Q_OBJECT
public:
    // Shows the release named in the settings.
    explicit Tfrm_about_box(const Cust_Settings_Type& settings, QWidget* parent = nullptr);

    void FormShow();
    void btn_closeClick() { close(); }

    QLabel* lbl_Version;
    QLabel* lbl_USDA_Version;
    QLabel* lbl_Disclaimer;
    QPushButton* btn_close;

protected:
    void showEvent(QShowEvent* event) override;

private:
    const Cust_Settings_Type& m_settings;
};

#pragma once

#include <QDialog>

struct CustSettings;
class QLabel;
class QPushButton;

// The About box: made when opened, shown modally, destroyed when closed.
class Tfrm_about_box : public QDialog {
    Q_OBJECT
public:
    // Shows the release named in the settings.
    explicit Tfrm_about_box(const CustSettings& settings, QWidget* parent = nullptr);

    void FormShow();
    void btn_closeClick() { close(); }

    QLabel* lblVersion;
    QLabel* lbl_USDA_Version;
    QLabel* lblDisclaimer;
    QPushButton* btn_close;

protected:
    void showEvent(QShowEvent* event) override;

private:
    const CustSettings& m_settings;
};

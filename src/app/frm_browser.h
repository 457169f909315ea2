#pragma once

#include <QWidget>

class QTextBrowser;

// The Getting Started window: the help page beside the program.
class Tfrm_browser : public QWidget {
    Q_OBJECT
public:
    explicit Tfrm_browser(QWidget* parent = nullptr);

    static QString Page_Path(); // Program_Dir + "getting_started.html"
    void FormShow();

    QTextBrowser* WebBrowser;

protected:
    void showEvent(QShowEvent* event) override;
};

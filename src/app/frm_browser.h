#pragma once

#include <QWidget>

class QTextBrowser;

// The Getting Started window: the help page beside the program.
class Tfrm_browser : public QWidget {
    Q_OBJECT
public:
    explicit Tfrm_browser(const QString& programDir, QWidget* parent = nullptr);

    // Program_Dir + "getting_started.html", else the copy the package installed.
    static QString pagePath(const QString& programDir);
    void FormShow();
    // The page's marked folder text replaced by the folder itself.
    static QString nameDataFolder(const QString& html, const QString& folder);

    QTextBrowser* WebBrowser;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QString m_programDir;
};

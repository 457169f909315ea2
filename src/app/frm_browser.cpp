/*
 * Shows a local help page in a text browser inside its own top-level window. The constructor
 * builds and centres the window without loading anything; each show event finds the page again and
 * loads it.
 */
#include "app/frm_browser.h"

#include "data/program_folder.h"
#include "ui/screen_names.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

Tfrm_browser::Tfrm_browser(const QString& programDir, QWidget* parent)
    : QWidget(parent, Qt::Window), m_programDir(programDir) {
    setObjectName(ScreenName::frm_browser);
    setWindowTitle(QStringLiteral("Getting Started"));
    resize(696, 480);
    // Centring needs the size set just above: on a 1920 by 1040 work area at the origin, (959,
    // 519) minus (347, 239) puts the corner at (612, 280).
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    WebBrowser = new QTextBrowser(this);
    WebBrowser->setObjectName(QStringLiteral("WebBrowser"));
    WebBrowser->setOpenExternalLinks(true);
    layout->addWidget(WebBrowser);
}

QString Tfrm_browser::Page_Path(const QString& programDir) {
    // Beside the data (a build or portable copy), else where the package put it.
    const QString name = QStringLiteral("getting_started.html");
    // The name is appended directly, so programDir must end in a separator.
    const QString beside = programDir + name;
    const QString shipped = QDir(Program_Folder::Shipped_Data_Dir()).filePath(name);
    // With neither file present the path beside the data comes back, so a caller can name it in a
    // message.
    return QFileInfo::exists(beside) || !QFileInfo::exists(shipped) ? beside : shipped;
}

void Tfrm_browser::showEvent(QShowEvent* event) {
    FormShow();
    QWidget::showEvent(event);
}

// Loads the page afresh each time, from its start.
void Tfrm_browser::FormShow() {
    WebBrowser->setSource(QUrl::fromLocalFile(Page_Path(m_programDir)));
    // Setting the same address again would not reread the file; the reload does.
    WebBrowser->reload();
    WebBrowser->verticalScrollBar()->setValue(0);
}

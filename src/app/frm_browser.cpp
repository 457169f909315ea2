/*
 * Shows the Getting Started page in a window of its own, with the real data folder written into
 * the text. Each show picks the page's path, loads it and scrolls to the top. While loading, the
 * text browser passes the HTML through a static function that swaps the marked folder text, so the
 * file on disk is never altered.
 */
#include "app/frm_browser.h"

#include "data/program_folder.h"
#include "ui/screen_names.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace {
// The page names the folder that really holds the user's data: beside the
// program for a build or portable copy, the user's data folder otherwise.
class GettingStartedPage : public QTextBrowser {
public:
    GettingStartedPage(const QString& dataFolder, QWidget* parent)
        : QTextBrowser(parent), m_dataFolder(dataFolder) {}

    // Qt calls this for whatever the page needs. Images and styles pass through untouched; HTML
    // may arrive as a string or as raw bytes, which are read as UTF-8.
    QVariant loadResource(int type, const QUrl& name) override {
        const QVariant loaded = QTextBrowser::loadResource(type, name);
        if (type != QTextDocument::HtmlResource)
            return loaded;
        return Tfrm_browser::nameDataFolder(loaded.typeId() == QMetaType::QString
                                                  ? loaded.toString()
                                                  : QString::fromUtf8(loaded.toByteArray()),
                                              m_dataFolder);
    }

private:
    QString m_dataFolder;
};
} // namespace

// Only the first marked span is filled in, and a page without one comes back unchanged.
QString Tfrm_browser::nameDataFolder(const QString& html, const QString& folder) {
    // The marked text must hold no tags of its own: the pattern stops at the first opening angle
    // bracket.
    static const QRegularExpression kMarked(
        QStringLiteral("<span id=\"data-folder\">([^<]*)</span>"));
    const QRegularExpressionMatch match = kMarked.match(html);
    if (!match.hasMatch())
        return html;
    QString named = html;
    // Replacing just the captured group keeps the span around it. Escaping comes last, so a folder
    // such as R&D shows as written and isn't read as markup.
    return named.replace(match.capturedStart(1), match.capturedLength(1),
                         QDir::toNativeSeparators(folder).toHtmlEscaped());
}

Tfrm_browser::Tfrm_browser(const QString& programDir, QWidget* parent)
    : QWidget(parent, Qt::Window), m_programDir(programDir) {
    setObjectName(ScreenName::frm_browser);
    setWindowTitle(tr("Getting Started"));
    resize(696, 480);
    // For a window of 696 by 480 the inner centre is (347, 239), which is taken from the screen's
    // centre to get the top left corner.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    WebBrowser = new GettingStartedPage(programDir, this);
    WebBrowser->setObjectName(QStringLiteral("WebBrowser"));
    WebBrowser->setOpenExternalLinks(true);
    layout->addWidget(WebBrowser);
}

QString Tfrm_browser::pagePath(const QString& programDir) {
    // Beside the data (a build or portable copy), else where the package put it.
    const QString name = QStringLiteral("getting_started.html");
    // The folder is joined as it stands, so it must end with a separator.
    const QString beside = programDir + name;
    const QString shipped = QDir(ProgramFolder::shippedDataDir()).filePath(name);
    // When neither copy exists the path beside the program is returned, so a caller must still
    // check that the file is there.
    return QFileInfo::exists(beside) || !QFileInfo::exists(shipped) ? beside : shipped;
}

void Tfrm_browser::showEvent(QShowEvent* event) {
    FormShow();
    QWidget::showEvent(event);
}

// Loads the page afresh each time, from its start.
void Tfrm_browser::FormShow() {
    WebBrowser->setSource(QUrl::fromLocalFile(pagePath(m_programDir)));
    // Setting the source that is already shown does not read the file again; the reload does.
    WebBrowser->reload();
    WebBrowser->verticalScrollBar()->setValue(0);
}

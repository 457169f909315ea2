/*
 * Asks where to save an export, and asks again until the user cancels, names a new file or agrees
 * to replace an existing one. Each round stores the folder of the answer in the shared settings,
 * cut to the length limit, and the next dialog starts there.
 */
#include "ui/frm_excel.h"

#include "data/cust_settings.h"
#include "text/csv_text.h"
#include "ui/dialogs.h"
#include "ui/screen_names.h"

#include <QDir>
#include <QFileInfo>

Tfrm_excel::Tfrm_excel(CustSettings& settings, QWidget* parent)
    : QWidget(parent), m_settings(settings) {
    setObjectName(ScreenName::frm_excel);
    hide();
}

QString Tfrm_excel::chooseFile(const QString& title) {
    return chooseFile(title, proposedCsvName, tr("CSV file (*.csv)"));
}

QString Tfrm_excel::chooseFile(const QString& title,
                               const std::function<QString(const QString&)>& proposedName,
                               const QString& filter) {
    QString proposed = title;
    for (;;) {
        const QString name = proposedName(proposed);
        const QString start = QDir(m_settings.Export_Path).filePath(name);
        const QString chosen = Dialogs::saveFileName(
            this, tr("Save As"), m_settings.Export_Path.isEmpty() ? name : start,
            filter);
        // A cancelled dialog still holds the proposed name.
        m_settings.Export_Path =
            folderPart(chosen.isEmpty() ? name : chosen).left(CustLimits::kPath);
        if (chosen.isEmpty())
            return QString();
        if (!QFileInfo::exists(chosen))
            return chosen;
        if (Dialogs::confirm(
                this, chosen + QStringLiteral(
                                   " already exist.\r\n\r\nDo you want to replace this file?")))
            return chosen;
        // After a refused replacement the next name is proposed from the whole path just chosen,
        // no longer from the title.
        proposed = chosen;
    }
}

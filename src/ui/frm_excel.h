#pragma once

#include <QWidget>
#include <functional>

struct CustSettings;

// The hidden window that owns the export's save dialog; never shown.
class Tfrm_excel : public QWidget {
    Q_OBJECT
public:
    explicit Tfrm_excel(CustSettings& settings, QWidget* parent = nullptr);

    // The chosen CSV file, or empty when the user cancelled. Remembers the
    // folder in Export_Path either way.
    QString chooseFile(const QString& title);
    // The same for a file of another kind: proposedName makes the name the
    // dialog proposes from the title (or from the name last chosen), and
    // filter is the dialog's file types.
    QString chooseFile(const QString& title,
                       const std::function<QString(const QString&)>& proposedName,
                       const QString& filter);

private:
    CustSettings& m_settings;
};

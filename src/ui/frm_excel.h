#pragma once

#include <QWidget>

struct CustSettings;

// The hidden window that owns the export's save dialog; never shown.
class Tfrm_excel : public QWidget {
    Q_OBJECT
public:
    explicit Tfrm_excel(CustSettings& settings, QWidget* parent = nullptr);

    // The chosen CSV file, or empty when the user cancelled. Remembers the
    // folder in Export_Path either way.
    QString chooseFile(const QString& title);

private:
    CustSettings& m_settings;
};

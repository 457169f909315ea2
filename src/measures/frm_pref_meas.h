#pragma once

#include <QWidget>

class QListWidget;
class TMDB;

// My Measurement List: which measurements the pick lists and drop-downs offer.
class Tfrm_pref_meas : public QWidget {
    Q_OBJECT
public:
    Tfrm_pref_meas(TMDB& mdb, QWidget* parent = nullptr);

    void Menu_SaveClick();
    void Menu_Select_AllClick() { checkAll(true); }
    void Menu_Unselect_AllClick() { checkAll(false); }
    bool changed() const { return m_changed; }

    QListWidget* LBox;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void load();
    void checkAll(bool checked);

    TMDB& m_mdb;
    bool m_changed = false;
    QString m_readFailure; // why the list could not be read; empty when it was
};

#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <optional>

class QStatusBar;
class QToolButton;
class TMDB;

// An open editor's notice that another station saved or deleted its record:
// "Changed at another station: reload?" in the editor's status line. A click
// on it asks the editor to reload; the user's edits are never touched
// before that.
class ElsewhereNotice : public QObject {
    Q_OBJECT
public:
    // The stored version of the editor's record (none: gone, or no stored
    // record open) and the version the editor holds.
    struct Versions {
        std::optional<qint64> stored;
        qint64 held = 0;
        bool open = false; // a stored record is in the editor
    };
    ElsewhereNotice(TMDB& mdb, QStatusBar* statusBar, std::function<Versions()> versions,
                    std::function<void()> reload);

    static QString text();
    bool isShown() const;
    // The editor now holds the stored record (opened, reloaded or saved).
    void dismiss();

private:
    void look();

    QStatusBar* m_statusBar;
    QToolButton* m_button;
    std::function<Versions()> m_versions;
};

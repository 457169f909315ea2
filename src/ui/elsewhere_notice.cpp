#include "ui/elsewhere_notice.h"

#include "data/tmdb.h"

#include <QCoreApplication>
#include <QStatusBar>
#include <QToolButton>

ElsewhereNotice::ElsewhereNotice(TMDB& mdb, QStatusBar* statusBar,
                                 std::function<Versions()> versions, std::function<void()> reload)
    : QObject(statusBar), m_statusBar(statusBar), m_button(new QToolButton(statusBar)),
      m_versions(std::move(versions)) {
    m_button->setObjectName(QStringLiteral("ElsewhereNotice"));
    m_button->setAutoRaise(true);
    m_button->setText(text());
    // As tall as the status line's own text, so the line (and the smallest
    // window) grows by nothing while it shows.
    m_button->setMaximumHeight(m_button->fontMetrics().height() + 2);
    m_button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_button->setToolTip(
        QCoreApplication::translate("ElsewhereNotice", "Show the record as it is stored now"));
    // Permanent, so the editor's own messages never hide it.
    m_statusBar->addPermanentWidget(m_button);
    m_button->hide();
    connect(m_button, &QToolButton::clicked, this, std::move(reload));
    connect(&mdb, &TMDB::changedElsewhere, this, &ElsewhereNotice::look);
}

QString ElsewhereNotice::text() {
    return QCoreApplication::translate("ElsewhereNotice", "Changed at another station: reload?");
}

bool ElsewhereNotice::isShown() const {
    return !m_button->isHidden();
}

void ElsewhereNotice::dismiss() {
    m_button->hide();
}

// Some record changed somewhere; the row version tells whether it is this one.
void ElsewhereNotice::look() {
    if (isShown())
        return;
    const Versions versions = m_versions();
    if (versions.open && versions.stored != versions.held)
        m_button->show();
}

#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// The on-screen keyboard: write one line of text with the mouse alone.
class Tfrm_keyboard : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_keyboard(QWidget* parent = nullptr);

    // Shows the keyboard modally with the text; answers the text trimmed
    // after "Enter", or the given text unchanged after "Esc" or the close box.
    QString Launch(const QString& text);

    // The one handler of all keys: acts when a mouse button is released over one.
    void keyMouseUp(const QString& caption, Qt::MouseButton button);
    QString displayText() const { return m_text; }
    QPushButton* key(const QString& caption) const;

    QLabel* lbl_display;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showText();

    QString m_text;
    QList<QPushButton*> m_keys;
};

QString Launch_Keyboard(const QString& text);

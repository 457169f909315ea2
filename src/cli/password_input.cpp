#include "cli/password_input.h"

#include <QTextStream>
#include <termios.h>
#include <unistd.h>

QString passwordFromInput() {
    // Typed at a terminal, the secret is not echoed on the screen.
    termios shown{};
    const bool terminal = isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &shown) == 0;
    if (terminal) {
        termios hidden = shown;
        hidden.c_lflag &= ~tcflag_t(ECHO);
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &hidden);
    }
    QTextStream in(stdin);
    const QString secret = in.readLine();
    if (terminal)
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &shown);
    return secret;
}

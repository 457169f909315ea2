/*
 * Starts the first desktop calculator that can be found and run. The search and the message for
 * the user read the same list of names, so a program added there is both tried and named.
 */
#include "app/calculator_launcher.h"

#include "ui/opener.h"

#include <QCoreApplication>
#include <QStandardPaths>

QStringList calculatorCandidates() {
    return {QStringLiteral("gnome-calculator"), QStringLiteral("kcalc"),
            QStringLiteral("galculator"),       QStringLiteral("mate-calc"),
            QStringLiteral("qalculate-gtk"),    QStringLiteral("qalculate-qt"),
            QStringLiteral("speedcrunch"),      QStringLiteral("xcalc")};
}

bool launchCalculator(Opener& opener) {
    for (const QString& name : calculatorCandidates()) {
        const QString program = QStandardPaths::findExecutable(name);
        // A program that is found but does not start is passed over, and the next name gets its
        // turn.
        if (!program.isEmpty() && opener.startProgram(program, {}))
            return true;
    }
    return false;
}

QString calculatorMissingText() {
    return QCoreApplication::translate("CalculatorLauncher",
                                       "No calculator program could be started (tried %1).")
        .arg(calculatorCandidates().join(QStringLiteral(", ")));
}

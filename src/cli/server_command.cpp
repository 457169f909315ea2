/*
 * Adds, removes or lists the cooks of a kitchen on a server. The action, the number of words and
 * the options are all checked before KitchenCooks is called, and each wrong use ends with 2.
 * Whichever action ran, its lines go to standard output, its error to the error stream, and the
 * exit code is 0 or 1.
 */
#include "cli/server_command.h"

#include "cli/password_input.h"
#include "setup/kitchen_cooks.h"

#include <QCommandLineParser>
#include <QTextStream>

namespace {
const QString kReadOnly = QStringLiteral("read-only");
constexpr int kWrongUse = 2;
} // namespace

QString ServerCommand::summary() const {
    return tr("add, remove or list the cooks of the kitchen on --server");
}

QString ServerCommand::description() const {
    return summary() +
           tr(".\nadd-cook NAME makes a login for a cook, who reads and writes the kitchen's "
              "data and reads the USDA tables; with --read-only the cook only reads. The "
              "password is read from standard input.\nremove-cook NAME removes a cook's "
              "login.\nlist-cooks lists the cooks, each with \"cook\" or \"read-only\".\nNo cook "
              "can change the kitchen's schema.");
}

QList<QCommandLineOption> ServerCommand::options() const {
    return {serverOption(),
            QCommandLineOption(kReadOnly, tr("add-cook: a cook who may look but not change."))};
}

int ServerCommand::run(const QCommandLineParser& arguments, CommandOutput& output) {
    const QStringList words = arguments.positionalArguments();
    // value(0) gives an empty string when no word was typed, so a bare command falls into the
    // unknown action message instead of reading past the list.
    const QString action = words.value(0);
    const bool named = action == QLatin1String("add-cook") || action == QLatin1String("remove-cook");
    if (!named && action != QLatin1String("list-cooks")) {
        output.err << tr("norvane-db server: unknown action \"%1\"; give add-cook, remove-cook "
                         "or list-cooks")
                          .arg(action)
                   << Qt::endl;
        return kWrongUse;
    }
    // The action itself counts as a word: "add-cook ANNA" has 2 and "list-cooks" has 1. A surplus
    // word is refused as well as a missing one, and words.at(1) below relies on this.
    if (words.size() != (named ? 2 : 1)) {
        output.err << (named ? tr("norvane-db server %1 needs NAME").arg(action)
                             : tr("norvane-db server list-cooks takes no NAME"))
                   << Qt::endl;
        return kWrongUse;
    }
    if (!arguments.isSet(kServer)) {
        output.err << tr("norvane-db server needs --server CONNINFO") << Qt::endl;
        return kWrongUse;
    }
    // Refused instead of ignored, so nobody believes that the option had an effect on a removal or
    // a listing.
    if (arguments.isSet(kReadOnly) && action != QLatin1String("add-cook")) {
        output.err << tr("norvane-db server: --read-only is for add-cook") << Qt::endl;
        return kWrongUse;
    }
    const QString connInfo = arguments.value(kServer);
    KitchenCooks::Result result;
    // Only add-cook reads standard input, and only after the checks above, so a mistyped command
    // ends without waiting for a password.
    if (action == QLatin1String("add-cook"))
        result = KitchenCooks::add(connInfo, words.at(1), passwordFromInput(),
                                   arguments.isSet(kReadOnly));
    else if (action == QLatin1String("remove-cook"))
        result = KitchenCooks::remove(connInfo, words.at(1));
    else
        result = KitchenCooks::list(connInfo);
    // Printed before ok is looked at, so any lines the result holds appear even when the action
    // failed.
    for (const QString& line : result.done)
        output.out << line << Qt::endl;
    if (!result.ok)
        output.err << tr("norvane-db server %1: %2").arg(action, result.error) << Qt::endl;
    return result.ok ? 0 : 1;
}

/*
 * Reads the server's connection string from the settings and has libpq parse it, so both checks
 * follow libpq's own rules. No connection is opened here.
 */
#include "data/kitchen_server.h"

#include <QCoreApplication>
#include <QSettings>
#include <libpq-fe.h>

namespace KitchenServer {

QString setting() {
    const QSettings settings(QStringLiteral("Norvane"),
                             QStringLiteral("Norvane Nutrient Calculator"));
    return settings.value(QLatin1String(kSettingKey)).toString().trimmed();
}

namespace {
// libpq's reading of the string, with its error (none when it reads).
PQconninfoOption* parsed(const QString& connInfo, QString* error) {
    // Stays null unless libpq allocates an error text, which has to be released with PQfreemem.
    char* message = nullptr;
    PQconninfoOption* options = PQconninfoParse(connInfo.toUtf8().constData(), &message);
    if (message) {
        if (error)
            *error = QString::fromUtf8(message).trimmed();
        PQfreemem(message);
    }
    return options;
}
} // namespace

bool holdsPassword(const QString& connInfo) {
    PQconninfoOption* options = parsed(connInfo, nullptr);
    bool holds = false;
    // The array ends at an entry with a null keyword. A string that does not parse gives no array
    // and so answers false, as does an empty password; parseError tells the unreadable string
    // apart.
    for (PQconninfoOption* option = options; option && option->keyword; ++option)
        holds = holds ||
                (qstrcmp(option->keyword, "password") == 0 && option->val && *option->val != '\0');
    PQconninfoFree(options);
    return holds;
}

QString parseError(const QString& connInfo) {
    QString error;
    PQconninfoOption* options = parsed(connInfo, &error);
    // libpq signals exhausted memory by returning neither options nor a message.
    if (!options && error.isEmpty())
        error = QCoreApplication::translate("SqlDatabase", "out of memory");
    PQconninfoFree(options);
    return error;
}

} // namespace KitchenServer

/*
 * Holds what the commands share, the options several of them offer and the helpers for passwords
 * and raw output, and makes the list of the commands themselves. A command builds its own option
 * list from these functions and reads the values back by the same option names in its run.
 */
#include "cli/command_table.h"

#include "cli/backup_command.h"
#include "cli/check_command.h"
#include "cli/create_command.h"
#include "cli/export_recipes_command.h"
#include "cli/import_recipes_command.h"
#include "cli/import_usda_command.h"
#include "cli/label_command.h"
#include "cli/list_command.h"
#include "cli/menu_prices_command.h"
#include "cli/move_to_server_command.h"
#include "cli/prices_command.h"
#include "cli/recover_command.h"
#include "cli/rekey_command.h"
#include "cli/report_command.h"
#include "cli/server_command.h"
#include "cli/shopping_list_command.h"
#include "cli/store_password_command.h"

#include "data/password_session.h"

#include <QCoreApplication>
#include <QIODevice>

// No default is set here, so value("dir") is empty when the option is missing.
QCommandLineOption dataFolderOption() {
    return QCommandLineOption(
        QStringLiteral("dir"),
        QCoreApplication::translate("CliMain", "Folder of the database files."),
        QStringLiteral("folder"));
}

QCommandLineOption serverOption() {
    return QCommandLineOption(
        kServer,
        QCoreApplication::translate("CliMain",
                                    "The kitchen's PostgreSQL server, as a libpq connection "
                                    "string or URI, in place of --dir; the password comes from "
                                    "~/.pgpass, a service file, PGPASSWORD or the keyring the "
                                    "settings name."),
        QStringLiteral("conninfo"));
}

// The password is fetched when the returned function is called, not here. The function refers to
// the session inside output, not to output itself, so the session must outlive it.
ServerPassword serverPasswordOf(CommandOutput& output) {
    return [&passwords = output.passwords] { return passwords.serverPassword(); };
}

void writeToStandardOutput(CommandOutput& output, const QByteArray& bytes) {
    // Text still in the stream's buffer must go out first, or the bytes written straight to the
    // device would land ahead of it.
    output.out.flush();
    // A text stream working on a string has no device; the bytes are then decoded and written as
    // text.
    if (QIODevice* device = output.out.device())
        device->write(bytes);
    else
        output.out << QString::fromLocal8Bit(bytes);
}

// Without a value name this is a plain switch, to be tested with isSet.
QCommandLineOption weighThroughFoodOption() {
    return QCommandLineOption(
        kWeighThroughFood,
        QCoreApplication::translate("CliMain", "Weigh a line whose measure has no stored "
                                               "conversion through its item's USDA food."));
}

// Each call makes a new set of commands, owned by the caller. A new command has to be added here
// to be in the list, at the place the help should show it.
std::vector<std::unique_ptr<Command>> allCommands() {
    std::vector<std::unique_ptr<Command>> commands;
    commands.push_back(std::make_unique<CreateCommand>());
    commands.push_back(std::make_unique<ImportUsdaCommand>());
    commands.push_back(std::make_unique<RekeyCommand>());
    commands.push_back(std::make_unique<StorePasswordCommand>());
    commands.push_back(std::make_unique<CheckCommand>());
    commands.push_back(std::make_unique<RecoverCommand>());
    commands.push_back(std::make_unique<ListCommand>());
    commands.push_back(std::make_unique<ReportCommand>());
    commands.push_back(std::make_unique<LabelCommand>());
    commands.push_back(std::make_unique<ShoppingListCommand>());
    commands.push_back(std::make_unique<ImportRecipesCommand>());
    commands.push_back(std::make_unique<ExportRecipesCommand>());
    commands.push_back(std::make_unique<PricesCommand>());
    commands.push_back(std::make_unique<MenuPricesCommand>());
    commands.push_back(std::make_unique<BackupCommand>());
    commands.push_back(std::make_unique<RestoreCommand>());
    commands.push_back(std::make_unique<MoveToServerCommand>());
    commands.push_back(std::make_unique<ServerCommand>());
    return commands;
}

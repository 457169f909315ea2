/*
 * Adds a menu command that reads the current entry's id when triggered, checks it and passes it as
 * a number to the shopping list window.
 */
#include "ui/shopping_list_commands.h"

#include "ui/dialogs.h"
#include "ui/menu_actions.h"
#include "ui/run_context.h"
#include "ui/screen_names.h"

#include <QCoreApplication>
#include <QMenu>

void addShoppingListItem(QMenu* menu, RunContext& context, QWidget* from,
                         ShoppingLists::Source source, std::function<QString()> currentId) {
    menu->addSeparator();
    addMenuAction(menu, QStringLiteral("menuShoppingList"),
                  QCoreApplication::translate("ShoppingListCommands", "Shopping List..."), from,
                  [&context, from, source, currentId] {
                      const QString id = currentId();
                      if (id.isEmpty())
                          return;
                      bool ok = false;
                      const qint64 key = id.toLongLong(&ok);
                      // Text that is not a number and negative ids such as "-1" get the same
                      // message, while an empty id ended silently above.
                      if (!ok || key < 0) {
                          Dialogs::error(from, ShoppingLists::goneText(source));
                          return;
                      }
                      // The slot is found by name at run time, so openListOf must keep these
                      // argument types; the cast turns the enum into the int it is matched with.
                      if (QWidget* window = context.screens().screen(ScreenName::kShoppingList))
                          QMetaObject::invokeMethod(window, "openListOf", Q_ARG(int, int(source)),
                                                    Q_ARG(qlonglong, key));
                  });
}

#pragma once

// Writes small tables of the older recipe program: "cookbook.db" and
// "recipe.db" with its memo file "recipe.MB". pxlib writes the records;
// the memo blocks and their cipher are written here after the published
// layout of the memo file, since pxlib's writer leaves them unenciphered.
#include <QList>
#include <QString>

struct FixtureCookbook {
    int bookId = 0;
    QString title;
};

struct FixtureRecipe {
    int bookId = 0;
    QString name;
    QString servings;
    QString ingredients;         // lines joined with "\r\n", as the older program kept them
    bool pointerPastEnd = false; // a damaged record: its memo points past the memo file
};

namespace LegacyFixture {
// Memos up to this many bytes stay in the record; longer ones go to the memo file.
constexpr int kMemoInRecord = 20;
// Memos up to this many bytes share a memo block; longer ones get blocks of their own.
constexpr int kSharedMemoLimit = 1024;

// An empty password writes tables without one. False with a reason.
bool write(const QString& folder, const QList<FixtureCookbook>& cookbooks,
           const QList<FixtureRecipe>& recipes, const QString& password, QString* error);

// Damage for the fault tests.
bool cutFile(const QString& path, qint64 size);
// Points the first data block of a table back at itself.
bool loopFirstBlock(const QString& dbPath, const QString& password);
// Fills the table-name area of a data table of level 4 or later (as pxlib
// writes them) with letters, leaving it without its terminating NUL.
bool unterminateTableName(const QString& dbPath);
} // namespace LegacyFixture

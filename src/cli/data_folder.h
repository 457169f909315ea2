#pragma once

#include <QString>
#include <memory>

class QTextStream;
class TMDB;

// The folder's files opened as the program opens them (settings, nutrient
// catalogue and list set up once); none after the start-up's own messages
// on err ("Can not find database file: ...", "Can not open database file: ...").
std::unique_ptr<TMDB> openDataFolder(const QString& dir, QTextStream& err);

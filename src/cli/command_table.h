#pragma once

#include "cli/command.h"

#include <memory>
#include <vector>

// Every command of norvane-db, in the order the help lists them.
std::vector<std::unique_ptr<Command>> allCommands();

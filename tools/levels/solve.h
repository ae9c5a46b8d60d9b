#pragma once
// pyramids-levels solve FILE... [--single] [--deals N] [--seed S] [--nodes N] [--json]: how often
// random deals of each level can be cleared, without and with the game's shuffles.
#include <string>
#include <vector>

// Runs the command on its arguments (after "solve"); the process's exit code.
int solveLevels(const std::vector<std::string>& args);

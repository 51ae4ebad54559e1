#pragma once

#include <string>

// Where the simulated vendor library that carries this code was loaded from, as the
// loader names it; empty when that cannot be told. Each stand-in reads its sim.ini and
// learns its place in the program folder from it.
std::string SimRigLibraryPath();

// The folder part of a path, with its trailing "/"; empty for a bare name.
std::string SimRigFolderOf(const std::string &APath);

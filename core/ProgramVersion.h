#pragma once

// The program's version: written into the settings, shown to the user and
// compared with the update server's.
constexpr char ProgramVersion[] = "1.1.0";

#pragma once

namespace bench {

// One full automatic two-mover run at speed "01" with every box ticked, then
// an ordinary return, so that everything the program made is destroyed and a
// leak checker sees what is left.
int MemcheckRun(const char* programName);

}  // namespace bench

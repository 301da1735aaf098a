#include "toolkit/services.h"

#include <cstdio>
#include <cstdlib>

namespace toolkit {

void Services::EndProgram()
{
    if (end_)
        end_();
    // No destructor or handler may run after this point, so the process ends
    // without unwinding whatever handlers are suspended in event processing.
    std::fflush(nullptr);
    std::_Exit(0);
}

}  // namespace toolkit

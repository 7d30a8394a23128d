// The system's headers as the binder uses them: their MessageBox macro would rename the ui
// port's member of that name in every file that sees both, so it goes; the binder calls
// MessageBoxW by its own name.
#pragma once

#include <windows.h>

#undef MessageBox

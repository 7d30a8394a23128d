// The class object of ZelOptCmd120: one static factory, alive as long as the library.
#pragma once

#include <windows.h>

#include <unknwn.h>

namespace pelmora::com {

IClassFactory& ControlFactory();

}  // namespace pelmora::com

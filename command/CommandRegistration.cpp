// Installs the measurement command behind the control's entry methods as the library
// loads. The shared library takes every object of the core, so this one is always in.
#include "command/UserCommand.h"
#include "control/CommandHooks.h"

namespace pelmora {
namespace {

const CommandHooksRegistrar registrar(UserCommand::Hooks());

}  // namespace
}  // namespace pelmora

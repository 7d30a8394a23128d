/*
 * A reset assigns into the one static object, so references handed out earlier stay valid.
 */
#include "command/CommandState.h"

namespace pelmora {
namespace {

CommandState& Instance() {
    static CommandState state;
    return state;
}

}  // namespace

CommandState& GetCommandState() {
    return Instance();
}

void ResetCommandStateForTests() {
    Instance() = CommandState{};
}

}  // namespace pelmora

// The host may end the command at any time (ZelUrgentExit), also from inside one of the
// events the command raises or from the user interface it runs. Whoever goes on after such
// a call first asks whether the command ended meanwhile: if so, the state it held may be
// released, and it touches nothing more and raises no further event.
#pragma once

#include <cstdint>

namespace pelmora {

// How many times the library has told a host that the command ended (the ZelExitCommand
// wrapper), since it was loaded.
uint64_t CommandEndings();
void CountCommandEnding();

// Notes the count when made; ended() is true once the command has ended since.
class CommandEndWatch {
  public:
    CommandEndWatch() : at_(CommandEndings()) {}
    bool ended() const { return CommandEndings() != at_; }

  private:
    uint64_t at_;
};

}  // namespace pelmora

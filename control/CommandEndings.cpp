#include "control/CommandEndings.h"

namespace pelmora {
namespace {

uint64_t endings = 0;

}  // namespace

uint64_t CommandEndings() {
    return endings;
}

void CountCommandEnding() {
    ++endings;
}

}  // namespace pelmora

# Writes OUTPUT, a C++ source holding the texts of SCRIPT and DRAWING as byte arrays.
function(zelsim_bytes path var)
  file(READ ${path} hex HEX)
  string(LENGTH "${hex}" n)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," body "${hex}")
  set(${var} "${body}" PARENT_SCOPE)
endfunction()
zelsim_bytes(${SCRIPT} script)
zelsim_bytes(${DRAWING} drawing)
file(WRITE ${OUTPUT}.tmp "// Generated from examples/ at build time.
#include \"session/DemoData.h\"

namespace zelsim {
namespace {
const unsigned char kScript[] = {${script}};
const unsigned char kDrawing[] = {${drawing}};
}  // namespace

std::string_view DemoScript() {
    return {reinterpret_cast<const char*>(kScript), sizeof kScript};
}
std::string_view DemoDrawing() {
    return {reinterpret_cast<const char*>(kDrawing), sizeof kDrawing};
}
}  // namespace zelsim
")
file(COPY_FILE ${OUTPUT}.tmp ${OUTPUT} ONLY_IF_DIFFERENT)

/* Proves the host header is plain C and that a C host links and runs against it. */
#include "pelmora/host_abi.h"

int main(void) {
    PelmoraControl* control = 0;
    int32_t dispid = 0;
    PelmoraErrorInfo error;
    PelmoraArg arg;
    int32_t mode = 0;
    int ok = pelmora_create(PELMORA_PROGID, &control) == PELMORA_OK;
    ok = ok && pelmora_set_in_place_sink(control, 0, 0) == PELMORA_OK;
    ok = ok && pelmora_get_dispid("ZelRestartCommand", &dispid) == PELMORA_OK;
    arg.type = PELMORA_VT_I4;
    arg.flags = 0;
    arg.ref = &mode;
    ok = ok &&
         pelmora_invoke(control, dispid, PELMORA_DISPATCH_METHOD, &arg, 1, &error) == PELMORA_OK;
    ok = ok && pelmora_destroy(control) == PELMORA_OK;
    return ok ? 0 : 1;
}

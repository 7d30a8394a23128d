/*
 * minimal_host.c - the smallest host of the control library, in C.
 *
 * It loads libpelmora.so with dlopen, creates the control, answers the events the
 * measurement command needs, and runs one whole measurement, the user's part played by
 * the library's scripted user interface:
 *   - start dialog: rotation angle and known point, automatic names with the prefix "P";
 *   - the origin picked at drawing (0, 0) mm, typed as survey X 100 m, Y 200 m, angle 0;
 *   - two points picked at (3000, 4000) and (-2000, 1500) mm, that is survey (104, 203)
 *     and (101.5, 198), since survey X runs along drawing Y;
 *   - the results table saves them as a SIMA file, and the command ends.
 *
 *   minimal_host OUTPUT.sim [LIBRARY]
 *
 * LIBRARY defaults to PELMORA_LIBRARY when it is defined at compile time (the file of the
 * installed package), else to "libpelmora.so.1" on the loader's search path.
 *
 * Exit status 0 when the whole measurement ran and the file was saved; 1 when it did not,
 * or when OUTPUT.sim exists already (this host answers no overwrite question).
 */
#include <dlfcn.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>

#include "pelmora/host_abi.h"

#ifndef PELMORA_LIBRARY
#define PELMORA_LIBRARY "libpelmora.so.1"
#endif

/* The functions of the library this host uses, bound by name with dlsym. */
static struct {
    pelmora_string_get_fn string_get;
    pelmora_string_assign_fn string_assign;
    pelmora_string_new_fn string_new;
    pelmora_string_free_fn string_free;
    pelmora_create_fn create;
    pelmora_set_sink_fn set_sink;
    pelmora_destroy_fn destroy;
    pelmora_get_dispid_fn get_dispid;
    pelmora_invoke_fn invoke;
    pelmora_get_type_library_fn get_type_library;
    pelmora_get_member_fn get_member;
    pelmora_ui_use_script_fn ui_use_script;
    pelmora_ui_queue_fn ui_queue;
    pelmora_ui_pending_fn ui_pending;
    pelmora_ui_failure_fn ui_failure;
} pel;

#define BIND(lib, f) ((pel.f = (pelmora_##f##_fn)dlsym(lib, "pelmora_" #f)) != NULL)

/* ---- The events this host answers ------------------------------------------------------
 * The command relies on these answers. A host with a drawing also makes the new group
 * current (ZelSetCGroup), counts undo steps (ZelIncNumberUndo), stamps and draws each new
 * entity (ZelSetCreateDate, ZelDrawObject) and answers its layer, colour and text-style
 * pickers (asked for only when the user presses those buttons of the reference dialog).
 * Every other event may go unanswered: its arguments keep what the control put in them.
 * Event numbers are looked up by name once, from the library's type information. */

enum { VERSION, VIEW, INPUT_START, NEW_GROUP, SET_POINT, SET_TEXT, EXIT, EVENTS };
static const char* const eventNames[EVENTS] = {"ZelGetZelVersion", "ZelGetView",  "ZelGCINStart",
                                               "ZelNewGroup",      "ZelSetPoint", "ZelSetText",
                                               "ZelExitCommand"};
static int32_t eventNumbers[EVENTS];

static struct {
    int waitingForPoint; /* the command asked for a pointing input */
    int ended;           /* ZelExitCommand came */
    int32_t groups, entities;
} host;

/* Writes a number into an event argument of any numeric type. */
static void set_number(PelmoraArg* arg, double value) {
    switch (arg->type) {
        case PELMORA_VT_I2:
            *(int16_t*)arg->ref = (int16_t)value;
            break;
        case PELMORA_VT_I4:
            *(int32_t*)arg->ref = (int32_t)value;
            break;
        case PELMORA_VT_R8:
            *(double*)arg->ref = value;
            break;
    }
}

static void on_event(void* context, int32_t number, PelmoraArg* args, int32_t count) {
    int e = 0;
    (void)context;
    (void)count;
    while (e < EVENTS && eventNumbers[e] != number)
        ++e;
    switch (e) {
        case VERSION: /* ver: the host's version, at least "2, 0, 2, 8" */
            pel.string_assign(args[0].ref, "2, 0, 3, 9", strlen("2, 0, 3, 9"));
            break;
        case VIEW: /* pView: any non-zero handle says a drawing view is open */
            set_number(&args[0], 1);
            break;
        case INPUT_START: /* msg: the prompt; a real host starts its pointing input here */
            printf("prompt: %s\n", pel.string_get(args[0].ref, NULL));
            host.waitingForPoint = 1;
            break;
        case NEW_GROUP: /* newGroup: the new group's number */
            set_number(&args[1], ++host.groups);
            break;
        case SET_POINT: /* x, y, takasa; position: the new entity's number */
            printf("point marker at (%g, %g)\n", *(double*)args[0].ref, *(double*)args[1].ref);
            set_number(&args[3], ++host.entities);
            break;
        case SET_TEXT: /* text, x0, y0, ...; position: the new entity's number */
            printf("label %s\n", pel.string_get(args[0].ref, NULL));
            set_number(&args[6], ++host.entities);
            break;
        case EXIT: /* may come twice: when the command ends and when the control goes */
            host.ended = 1;
            host.waitingForPoint = 0;
            break;
    }
}

static int find_event_numbers(void) {
    PelmoraTypeLibraryInfo library;
    PelmoraMemberInfo member;
    int32_t i;
    int e, found = 0;
    if (pel.get_type_library(&library) != PELMORA_OK) return 0;
    for (i = 0; i < library.eventCount; ++i) {
        if (pel.get_member(PELMORA_MEMBER_EVENT, i, &member) != PELMORA_OK) return 0;
        for (e = 0; e < EVENTS; ++e)
            if (strcmp(member.name, eventNames[e]) == 0) eventNumbers[e] = member.dispid, ++found;
    }
    return found == EVENTS;
}

/* ---- Entry calls ------------------------------------------------------------------------ */

/* Calls an entry method by name; reports the run-time error of a failed call. */
static int call(PelmoraControl* control, const char* method, PelmoraArg* args, int32_t count) {
    PelmoraErrorInfo error;
    int32_t dispid;
    int rc = pel.get_dispid(method, &dispid);
    if (rc == PELMORA_OK)
        rc = pel.invoke(control, dispid, PELMORA_DISPATCH_METHOD, args, count, &error);
    if (rc == PELMORA_E_EXCEPTION)
        fprintf(stderr, "%s failed: error %d, %s\n", method, (int)error.number, error.description);
    else if (rc != PELMORA_OK)
        fprintf(stderr, "%s failed: %d\n", method, rc);
    return rc == PELMORA_OK;
}

/* Ends the pointing input the command asked for: ZelGCINEnd with sw 1 (a point at x, y in
 * drawing millimetres) or 2 (the secondary completion, which opens the results table). Its
 * 17 parameters: 4 window coordinates, 8 drawing coordinates, sw, 2 flags, key, a text. */
static int end_input(PelmoraControl* control, int32_t sw, double x, double y) {
    int32_t window[4] = {0}, state[4] = {0};
    double drawing[8] = {0};
    PelmoraString* text;
    PelmoraArg args[17];
    int i, ok;
    if (!host.waitingForPoint) {
        fprintf(stderr, "the command is not waiting for a point\n");
        return 0;
    }
    text = pel.string_new("", 0); /* pstr */
    drawing[0] = drawing[4] = x;  /* pgcx, pdcx */
    drawing[1] = drawing[5] = y;  /* pgcy, pdcy */
    state[0] = sw;                /* psw */
    for (i = 0; i < 17; ++i)
        args[i].flags = 0;
    for (i = 0; i < 4; ++i)
        args[i].type = PELMORA_VT_I4, args[i].ref = &window[i];
    for (i = 0; i < 8; ++i)
        args[4 + i].type = PELMORA_VT_R8, args[4 + i].ref = &drawing[i];
    for (i = 0; i < 4; ++i)
        args[12 + i].type = PELMORA_VT_I4, args[12 + i].ref = &state[i];
    args[16].type = PELMORA_VT_BSTR;
    args[16].ref = text;
    host.waitingForPoint = 0;
    ok = call(control, "ZelGCINEnd", args, 17);
    pel.string_free(text);
    return ok;
}

/* ---- The user's part --------------------------------------------------------------------
 * Actions are queued before the entry call during which the dialog that takes them opens. */

static int act(int32_t kind, const char* control, const char* text) {
    PelmoraUiAction action;
    memset(&action, 0, sizeof action);
    action.kind = kind;
    action.control = control;
    action.text = text;
    if (kind == PELMORA_UI_ANSWER) action.answer = PELMORA_MSG_OK;
    return pel.ui_queue(&action) == PELMORA_OK;
}

int main(int argc, char** argv) {
    const char* simaFile = argc > 1 ? argv[1] : NULL;
    const char* libraryPath = argc > 2 ? argv[2] : PELMORA_LIBRARY;
    PelmoraControl* control = NULL;
    char failure[512];
    size_t failureLength = 0;
    int32_t pending = 0;
    void* lib;
    int ok;
    if (simaFile == NULL) {
        fprintf(stderr, "usage: minimal_host OUTPUT.sim [LIBRARY]\n");
        return 2;
    }
    /* The command would ask before replacing the file, a question the actions below do not
     * answer: say so before anything is run. */
    {
        struct stat existing;
        if (stat(simaFile, &existing) == 0) {
            fprintf(stderr, "minimal_host: %s exists; name another file or remove it\n", simaFile);
            return 1;
        }
    }

    /* Load the library and bind its functions. */
    lib = dlopen(libraryPath, RTLD_NOW | RTLD_LOCAL);
    if (lib == NULL) {
        fprintf(stderr, "cannot load %s: %s\n", libraryPath, dlerror());
        return 1;
    }
    ok = BIND(lib, string_get) && BIND(lib, string_assign) && BIND(lib, string_new) &&
         BIND(lib, string_free) && BIND(lib, create) && BIND(lib, set_sink) && BIND(lib, destroy) &&
         BIND(lib, get_dispid) && BIND(lib, invoke) && BIND(lib, get_type_library) &&
         BIND(lib, get_member) && BIND(lib, ui_use_script) && BIND(lib, ui_queue) &&
         BIND(lib, ui_pending) && BIND(lib, ui_failure) && find_event_numbers();
    if (!ok) fprintf(stderr, "%s is not a Pelmora control library\n", libraryPath);

    /* The scripted user interface, then the control with this host's event sink. */
    ok = ok && pel.ui_use_script(1, NULL, NULL) == PELMORA_OK;
    ok = ok && pel.create(PELMORA_PROGID, &control) == PELMORA_OK;
    ok = ok && pel.set_sink(control, on_event, NULL) == PELMORA_OK;

    /* The start dialog opens inside ZelInitCommand; then the command asks for the origin. */
    ok = ok && act(PELMORA_UI_TYPE, "Text1", "P") && act(PELMORA_UI_CLICK, "OK", NULL);
    ok = ok && call(control, "ZelInitCommand", NULL, 0);

    /* The origin; the reference dialog opens inside that pick. */
    ok = ok && act(PELMORA_UI_TYPE, "txtName1", "KP1") && act(PELMORA_UI_TYPE, "txtX", "100") &&
         act(PELMORA_UI_TYPE, "txtY", "200") && act(PELMORA_UI_TYPE, "txtAng", "0") &&
         act(PELMORA_UI_CLICK, "cmdOK", NULL);
    ok = ok && end_input(control, 1, 0, 0);

    /* Two measurement points: each gets a marker and a label P1, P2. */
    ok = ok && end_input(control, 1, 3000, 4000) && end_input(control, 1, -2000, 1500);

    /* The results table: save the SIMA file, confirm "保存しました", close the table; the
     * start dialog comes back, and its Cancel ends the command. */
    ok = ok && act(PELMORA_UI_CLICK, "cmdSim", NULL) && act(PELMORA_UI_SAVE_AS, NULL, simaFile) &&
         act(PELMORA_UI_ANSWER, NULL, NULL) && act(PELMORA_UI_CLICK, "cmdCansel", NULL) &&
         act(PELMORA_UI_CLICK, "Cancel", NULL);
    ok = ok && end_input(control, 2, 0, 0);

    /* Every queued action taken, none refused, and the command ended. */
    if (pel.ui_failure != NULL && pel.ui_pending != NULL) {
        pel.ui_failure(failure, sizeof failure, &failureLength);
        pel.ui_pending(&pending);
    }
    if (failureLength > 0) fprintf(stderr, "user interface: %s\n", failure);
    if (pending > 0) fprintf(stderr, "%d user actions were left over\n", (int)pending);
    ok = ok && failureLength == 0 && pending == 0 && host.ended;

    if (control != NULL) pel.destroy(control);
    if (pel.ui_use_script != NULL) pel.ui_use_script(0, NULL, NULL);
    dlclose(lib);
    if (ok) printf("saved %s\n", simaFile);
    return ok ? 0 : 1;
}

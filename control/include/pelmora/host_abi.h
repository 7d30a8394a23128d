/*
 * pelmora/host_abi.h - how a host loads and drives the control ZelOptCmd120.
 *
 * A host loads libpelmora.so (dlopen), creates the control by its program identifier,
 * binds an event sink, and then drives the control through one dispatch call: entry
 * methods, property gets and property puts by dispatch identifier. The control asks for
 * every host service by raising an event: one call of the sink with the event's number and
 * its arguments, which are references to the control's variables. The sink writes its
 * answers through them before it returns.
 *
 * Rules shared by every function below:
 *  - Threads: every call comes on the host's one user-interface thread, one at a time. The
 *    library takes no locks. Events are raised on that thread, inside the host's call.
 *  - Text is UTF-8 throughout.
 *  - Pointers the host passes are owned by the host and need to stay valid for the call
 *    only; the library keeps none of them, except the sink function and its context, which
 *    it keeps until they are replaced or the control is destroyed.
 *  - Pointers the library hands out in type information are static: valid while the
 *    library is loaded, never freed by the host.
 *  - Calls from inside the host's code that the library runs (the event sink, the scripted
 *    interface's observer, the callbacks of PelmoraUiHost) run nested. All functions may be
 *    called there but three, which return PELMORA_E_BUSY and change nothing, as they would
 *    free what the library runs in: pelmora_destroy of the control raising the event, and
 *    pelmora_ui_use_script and pelmora_ui_use_host (a dialog may be open on the interface in
 *    use). An entry method may end the command there (ZelUrgentExit): the interrupted
 *    command then stops, touching nothing it released and raising no further event.
 *  - Control handles: the library keeps a registry of the controls it created and has not
 *    destroyed. Every function taking a PelmoraControl* looks the handle up before it reads
 *    through it, and returns PELMORA_E_HANDLE, changing nothing, for any other non-NULL
 *    pointer (one destroyed, a copy of a pointer that never was a control). NULL is
 *    PELMORA_E_INVALIDARG, except for pelmora_destroy, which ignores it.
 *  - Every function returns PELMORA_OK (0) or one of the negative PELMORA_E_ values; no
 *    C++ exception leaves the library. A failed entry method reports the run-time error's
 *    number and description through PelmoraErrorInfo.
 */
#ifndef PELMORA_HOST_ABI_H
#define PELMORA_HOST_ABI_H

#include <stddef.h>
#include <stdint.h>

#if defined(_WIN32)
#define PELMORA_API
#elif defined(__GNUC__)
#define PELMORA_API __attribute__((visibility("default")))
#else
#define PELMORA_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Result codes --------------------------------------------------------------------- */

#define PELMORA_OK 0
#define PELMORA_E_INVALIDARG (-1)        /* a null or malformed argument of the call itself */
#define PELMORA_E_CLASSNOTAVAILABLE (-2) /* no control of that program identifier */
#define PELMORA_E_MEMBERNOTFOUND (-3)    /* no member of that identifier, name or kind */
#define PELMORA_E_BADPARAMCOUNT (-4)     /* not the member's number of arguments */
#define PELMORA_E_TYPEMISMATCH (-5)      /* an argument of another type (see argIndex) */
#define PELMORA_E_EXCEPTION (-6)         /* the entry call failed: number and description */
#define PELMORA_E_BUSY (-7)              /* not allowed while the control raises an event */
#define PELMORA_E_OUTOFMEMORY (-8)
#define PELMORA_E_HANDLE (-9) /* not a live control: destroyed, or never made by pelmora_create */

/* ---- Tagged references ---------------------------------------------------------------- */

/* Argument types, numbered as OLE variant types. */
#define PELMORA_VT_EMPTY 0
#define PELMORA_VT_I2 2    /* ref: int16_t*                                      */
#define PELMORA_VT_I4 3    /* ref: int32_t*                                      */
#define PELMORA_VT_R8 5    /* ref: double*                                       */
#define PELMORA_VT_BSTR 8  /* ref: PelmoraString* (a string handle)              */
#define PELMORA_VT_BOOL 11 /* ref: int16_t*, true = -1, false = 0; properties only */

/* flags of an argument or parameter */
#define PELMORA_ARG_BYVALUE 1 /* read only: the receiver must not write through ref */

/* A string the other side may read and replace without owning its memory. */
typedef struct PelmoraString PelmoraString;

typedef struct PelmoraArg {
    int32_t type;  /* PELMORA_VT_ */
    int32_t flags; /* 0 (by reference) or PELMORA_ARG_BYVALUE */
    void* ref;     /* the variable; owned by whoever built the argument */
} PelmoraArg;

/* The text of a string handle, NUL-terminated, and its length in bytes when length is not
 * NULL. The pointer stays valid until the string is next assigned or freed, or, for a
 * handle passed in an event, until the sink returns. NULL for a NULL handle. */
PELMORA_API const char* pelmora_string_get(const PelmoraString* s, size_t* length);

/* Replaces the text of a handle by a copy of length bytes of utf8 (which may hold NUL
 * bytes). PELMORA_E_INVALIDARG, and the string unchanged, for a NULL handle, a NULL utf8
 * with a non-zero length, or bytes that are not UTF-8. */
PELMORA_API int pelmora_string_assign(PelmoraString* s, const char* utf8, size_t length);

/* A string owned by the host, for the arguments of pelmora_invoke; NULL when utf8 is not
 * UTF-8 or memory runs out. Free it with pelmora_string_free. */
PELMORA_API PelmoraString* pelmora_string_new(const char* utf8, size_t length);

/* Frees a string made by pelmora_string_new; NULL and the library's own handles (those
 * passed in events) are ignored. */
PELMORA_API void pelmora_string_free(PelmoraString* s);

/* The version of this library as it was built ("1.20.0"), for a host to show or check at
 * run time; never NULL, valid for as long as the library is loaded. */
PELMORA_API const char* pelmora_version(void);

/* ---- Creation, events, destruction ---------------------------------------------------- */

typedef struct PelmoraControl PelmoraControl;

/* The program identifier of the one control class of the library. */
#define PELMORA_PROGID "Tavomark.ZelOptCmd120"

/* Creates a control for the program identifier PELMORA_PROGID (compared exactly).
 * *control receives the control, or NULL for any other identifier
 * (PELMORA_E_CLASSNOTAVAILABLE). PELMORA_E_INVALIDARG when either pointer is NULL. */
PELMORA_API int pelmora_create(const char* progId, PelmoraControl** control);

/* Receives every event of the control: its number, and count arguments, each a reference
 * of the event's declared type to a variable of the control, valid until the sink returns.
 * The sink answers by writing through the references (strings with
 * pelmora_string_assign). It must not destroy the control and must not unwind (throw or
 * longjmp) through the library. */
typedef void (*PelmoraEventSink)(void* context, int32_t eventNumber, PelmoraArg* args,
                                 int32_t count);

/* Binds the sink and its context in place of any sink bound before (either kind); a NULL
 * sink unbinds it, and events then go unanswered (every argument keeps what the control put
 * in it). The sink gets a copy of the references that it may overwrite; a host that does
 * not need that binds a PelmoraInPlaceSink instead. */
PELMORA_API int pelmora_set_sink(PelmoraControl* control, PelmoraEventSink sink, void* context);

/* Receives every event as PelmoraEventSink does, but args is the control's own array of
 * references, read only: nothing is copied or converted for the event. The sink writes its
 * answers through each ref (strings with pelmora_string_assign), never into the array. The
 * array, the variables and the string handles are valid until the sink returns; the sink
 * keeps none of them. Called on the thread of the host's call that raised the event, with
 * the same rules as PelmoraEventSink (no destroying the control, no unwinding through the
 * library). */
typedef void (*PelmoraInPlaceSink)(void* context, int32_t eventNumber, const PelmoraArg* args,
                                   int32_t count);

/* Binds an in-place sink and its context in place of any sink bound before (either kind);
 * binding a PelmoraEventSink later replaces it in turn. A NULL sink unbinds it, and events
 * then go unanswered. PELMORA_E_INVALIDARG, and nothing changed, for a NULL control. */
PELMORA_API int pelmora_set_in_place_sink(PelmoraControl* control, PelmoraInPlaceSink sink,
                                          void* context);

/* Destroys the control. It raises ZelExitCommand through the sink once more first.
 * PELMORA_E_BUSY, and nothing destroyed, when called from inside one of the control's own
 * events. NULL is ignored; PELMORA_E_HANDLE for a control destroyed already (or never
 * created), which is not touched. */
PELMORA_API int pelmora_destroy(PelmoraControl* control);

/* ---- Dispatch ------------------------------------------------------------------------- */

#define PELMORA_DISPATCH_METHOD 1
#define PELMORA_DISPATCH_PROPERTYGET 2
#define PELMORA_DISPATCH_PROPERTYPUT 4

typedef struct PelmoraErrorInfo {
    int32_t number;        /* run-time error number (PELMORA_E_EXCEPTION), else 0 */
    int32_t argIndex;      /* the argument at fault (PELMORA_E_TYPEMISMATCH), else -1 */
    char description[256]; /* UTF-8, NUL-terminated, cut at a character boundary */
} PelmoraErrorInfo;

/* The dispatch identifier of a property or entry method of the default interface
 * _ZelOptCmd120, by name without regard to ASCII case. PELMORA_E_MEMBERNOTFOUND when there
 * is none. */
PELMORA_API int pelmora_get_dispid(const char* name, int32_t* dispid);

/* Calls a member of the default interface.
 *  - PELMORA_DISPATCH_METHOD: an entry method; args are its parameters in order, each of
 *    its declared type by reference (the method may write into them, as it writes cont).
 *  - PELMORA_DISPATCH_PROPERTYGET: args[0] receives the property, converted to its type
 *    (numbers convert among I2, I4, R8, BOOL; a string only to a string).
 *  - PELMORA_DISPATCH_PROPERTYPUT: the property takes args[0], converted likewise.
 * error may be NULL; otherwise it is filled on every return. Results:
 * PELMORA_E_MEMBERNOTFOUND (no such member for that kind), PELMORA_E_BADPARAMCOUNT,
 * PELMORA_E_TYPEMISMATCH (nothing was called), PELMORA_E_EXCEPTION (the call ran and
 * failed with a run-time error, e.g. 6 for an overflow), PELMORA_E_INVALIDARG (NULL control,
 * NULL args with a non-zero count, an unknown flags value). The member and its count are
 * checked before any argument is read, so args need hold no more than the member takes. */
PELMORA_API int pelmora_invoke(PelmoraControl* control, int32_t dispid, int32_t flags,
                               PelmoraArg* args, int32_t count, PelmoraErrorInfo* error);

/* ---- Type information ----------------------------------------------------------------- */

typedef struct PelmoraGuid {
    uint32_t data1;
    uint16_t data2;
    uint16_t data3;
    uint8_t data4[8];
} PelmoraGuid;

typedef struct PelmoraTypeLibraryInfo {
    const char* libraryName; /* "Tavomark" */
    PelmoraGuid libraryGuid;
    const char* className; /* "ZelOptCmd120" */
    const char* progId;    /* PELMORA_PROGID */
    PelmoraGuid classGuid;
    const char* defaultInterfaceName; /* "_ZelOptCmd120": properties and entry methods */
    PelmoraGuid defaultInterfaceGuid;
    const char* eventInterfaceName; /* "__ZelOptCmd120": the events, dispatch only */
    PelmoraGuid eventInterfaceGuid;
    int32_t propertyCount;
    int32_t methodCount;
    int32_t eventCount;
} PelmoraTypeLibraryInfo;

PELMORA_API int pelmora_get_type_library(PelmoraTypeLibraryInfo* info);

#define PELMORA_MEMBER_PROPERTY 1 /* of the default interface, a get/put pair */
#define PELMORA_MEMBER_METHOD 2   /* an entry method of the default interface */
#define PELMORA_MEMBER_EVENT 3    /* an event of the outgoing interface */

typedef struct PelmoraParamInfo {
    const char* name;
    int32_t type;  /* PELMORA_VT_ */
    int32_t flags; /* PELMORA_ARG_BYVALUE or 0 (by reference) */
} PelmoraParamInfo;

typedef struct PelmoraMemberInfo {
    const char* name;
    int32_t dispid;     /* for an event, its number */
    int32_t type;       /* a property's type; PELMORA_VT_EMPTY for methods and events */
    int32_t paramCount; /* 0 for properties */
    const PelmoraParamInfo* params;
} PelmoraMemberInfo;

/* The member of a kind at index (from 0, in declaration order; events in catalogue
 * order). PELMORA_E_INVALIDARG for an unknown kind, an index out of range or a NULL info. */
PELMORA_API int pelmora_get_member(int32_t kind, int32_t index, PelmoraMemberInfo* info);

/* ---- Scripted user interface ---------------------------------------------------------- */

/* The control's modal dialogs, message boxes, text-input box and save file dialog run
 * through the library's user-interface port. Until a host chooses otherwise nobody answers
 * them: a message box takes its first button, the input box and the save dialog count as
 * cancelled and a dialog closes as soon as it opens. A host without windows of its own
 * hands the user's actions to the library's scripted runner instead: it queues the actions
 * before the entry call during which they are taken (the dialogs open inside entry calls),
 * and each is delivered to whatever is open when it is taken. */

/* Kinds of user action. */
#define PELMORA_UI_TYPE 1         /* text into a text box (control; NULL or "": focused)   */
#define PELMORA_UI_KEY 2          /* the character code key in control (NULL: focused)     */
#define PELMORA_UI_CLICK 3        /* a button, an option button or a text box             */
#define PELMORA_UI_CLICK_CELL 4   /* cell row, col of a grid (control; NULL: the only one) */
#define PELMORA_UI_RESIZE 5       /* client area width x height of a sizable window, twips */
#define PELMORA_UI_CLOSE_BOX 6    /* the window's close box                               */
#define PELMORA_UI_ANSWER 7       /* the message box's button answer (0: its first one)    */
#define PELMORA_UI_INPUT_TEXT 8   /* text typed into the text-input box, then OK           */
#define PELMORA_UI_INPUT_CANCEL 9 /* the text-input box cancelled                          */
#define PELMORA_UI_SAVE_AS 10     /* text: the path chosen in the save dialog              */
#define PELMORA_UI_SAVE_CANCEL 11 /* the save dialog cancelled                             */

/* Message box buttons, numbered as the platform's answers. */
#define PELMORA_MSG_OK 1
#define PELMORA_MSG_CANCEL 2
#define PELMORA_MSG_ABORT 3
#define PELMORA_MSG_RETRY 4
#define PELMORA_MSG_IGNORE 5
#define PELMORA_MSG_YES 6
#define PELMORA_MSG_NO 7

/* One user action; the members a kind does not use are ignored. Strings are UTF-8 and
 * copied by pelmora_ui_queue. */
typedef struct PelmoraUiAction {
    int32_t kind;        /* PELMORA_UI_ */
    const char* control; /* NULL stands for "" */
    const char* text;    /* NULL stands for "" */
    int32_t key;
    int32_t row;
    int32_t col;
    int32_t width;
    int32_t height;
    int32_t answer; /* PELMORA_MSG_, or 0 */
} PelmoraUiAction;

/* What the scripted runner showed, told to the host's observer as it happens. */
#define PELMORA_UI_FORM_SHOWN 1  /* name, text = caption                                  */
#define PELMORA_UI_FORM_CLOSED 2 /* name, text = caption, the cells of its first grid     */
#define PELMORA_UI_MESSAGE 3     /* text, title (NULL: none of its own), answer            */
#define PELMORA_UI_INPUT 4       /* text = prompt, title, answerText (NULL: cancelled)     */
#define PELMORA_UI_SAVE 5        /* text = filter, title, answerText = path (NULL: cancel) */

typedef struct PelmoraUiNotice {
    int32_t kind;           /* PELMORA_UI_FORM_SHOWN ... PELMORA_UI_SAVE */
    const char* name;       /* the form's name; NULL for the boxes */
    const char* text;       /* never NULL */
    const char* title;      /* may be NULL */
    const char* answerText; /* PELMORA_UI_INPUT, PELMORA_UI_SAVE; else NULL */
    int32_t answer;         /* PELMORA_UI_MESSAGE: PELMORA_MSG_; else 0 */
    int32_t gridRows;       /* PELMORA_UI_FORM_CLOSED with a grid; else 0 */
    int32_t gridCols;
    const char* const* gridCells; /* gridRows x gridCols texts, row by row; NULL if none */
} PelmoraUiNotice;

/* Everything in a notice is valid until the observer returns. The observer must not call
 * the library (the calls that would free the interface in use refuse, as from a sink). */
typedef void (*PelmoraUiObserver)(void* context, const PelmoraUiNotice* notice);

/* on != 0: makes the library's scripted runner the user interface of the whole process,
 * with an empty queue, no failure and the observer (which may be NULL) and its context.
 * on == 0: drops the runner and restores the default. PELMORA_E_BUSY, and nothing changed,
 * from inside the host's code that the library runs (see the rules at the top). */
PELMORA_API int pelmora_ui_use_script(int32_t on, PelmoraUiObserver observer, void* context);

/* Appends an action to the runner's queue. PELMORA_E_INVALIDARG for a NULL action, an
 * unknown kind or answer, or text that is not UTF-8; PELMORA_E_BUSY when the runner is not
 * in use. */
PELMORA_API int pelmora_ui_queue(const PelmoraUiAction* action);

/* *count receives the number of queued actions not yet taken (0 when the runner is not
 * in use). */
PELMORA_API int pelmora_ui_pending(int32_t* count);

/* The runner's first failure since pelmora_ui_use_script: an action that did not fit what
 * was open, or no action left while something waited for the user. The message (UTF-8,
 * naming the action and what was open) is copied into buffer, NUL-terminated and cut at a
 * character boundary when size is too small; *length (when not NULL) receives its full
 * length in bytes, 0 when there was no failure. buffer may be NULL when size is 0. */
PELMORA_API int pelmora_ui_failure(char* buffer, size_t size, size_t* length);

/* ---- Windowed user interface ---------------------------------------------------------- */

/* A host with windows of its own shows the control's forms and boxes itself. It hands the
 * library a table of callbacks; the library calls them on the host's thread, inside the
 * entry calls during which the command needs the user. A form is lent to the host for the
 * time of run_form: the host reads the form's state (pelmora_form_get, pelmora_form_control),
 * passes on each of the user's actions (pelmora_form_act) and returns once the form reports
 * that it has closed. A form left open when run_form returns counts as closed with its close
 * box. Forms may open on top of a form while one of its actions runs: run_form is then
 * called again, nested. */

typedef struct PelmoraForm PelmoraForm;

/* Message box buttons and icons, numbered as the platform's message box styles. */
#define PELMORA_MB_OK 0
#define PELMORA_MB_OKCANCEL 1
#define PELMORA_MB_ABORTRETRYIGNORE 2
#define PELMORA_MB_YESNOCANCEL 3
#define PELMORA_MB_YESNO 4
#define PELMORA_MB_RETRYCANCEL 5
#define PELMORA_MB_ICONNONE 0
#define PELMORA_MB_ICONCRITICAL 16
#define PELMORA_MB_ICONQUESTION 32
#define PELMORA_MB_ICONEXCLAMATION 48
#define PELMORA_MB_ICONINFORMATION 64

/* The host's windows. Every member must be set. Texts passed in are valid for the call;
 * a text returned stays the host's and must stay valid until the same callback is called
 * again. */
typedef struct PelmoraUiHost {
    /* A modal message box; title NULL: none of its own. Returns the button pressed
     * (PELMORA_MSG_); anything else counts as the box's first button. */
    int32_t (*message_box)(void* context, const char* text, const char* title, int32_t buttons,
                           int32_t icon);
    /* The modal text-input box; returns the text typed, or NULL when cancelled. */
    const char* (*input_box)(void* context, const char* prompt, const char* title,
                             const char* defaultText);
    /* The save file dialog; filter is "Label|*.ext|Label|*.ext". Returns the path chosen,
     * or NULL when cancelled. */
    const char* (*save_dialog)(void* context, const char* title, const char* filter,
                               const char* defaultName);
    /* The mouse cursor in screen pixels; returns 0 when it could not be read. */
    int32_t (*cursor_pos)(void* context, int32_t* x, int32_t* y);
    /* The work area of a full-screen window in pixels, and the twips per pixel. */
    void (*screen_metrics)(void* context, int32_t* width, int32_t* height, int32_t* twipsPerPixelX,
                           int32_t* twipsPerPixelY);
    /* Shows the form modally until it has closed. */
    void (*run_form)(void* context, PelmoraForm* form);
} PelmoraUiHost;

/* Makes the host's windows the user interface of the whole process (the table is copied;
 * the context is kept). NULL restores the default, in which nobody answers (see the
 * scripted user interface). PELMORA_E_INVALIDARG for a table with a member unset;
 * PELMORA_E_BUSY, and nothing changed, from inside the host's code that the library runs. */
PELMORA_API int pelmora_ui_use_host(const PelmoraUiHost* host, void* context);

#define PELMORA_BORDER_FIXED 0   /* a fixed dialog frame */
#define PELMORA_BORDER_SIZABLE 1 /* the user may resize the window */

/* Texts and arrays handed out for a form stay valid until the next call on that form. */
typedef struct PelmoraFormInfo {
    const char* name;
    const char* caption;
    int32_t border;                    /* PELMORA_BORDER_ */
    double left, top;                  /* twips on the screen */
    int32_t clientWidth, clientHeight; /* twips */
    int32_t controlCount;
    const char* focus; /* the control with the keyboard focus; "" when none */
    int32_t closed;    /* non-zero once the form has closed */
    uint64_t revision; /* grows with every change of the form's state */
} PelmoraFormInfo;

#define PELMORA_CONTROL_TEXTBOX 1
#define PELMORA_CONTROL_OPTION 2
#define PELMORA_CONTROL_BUTTON 3
#define PELMORA_CONTROL_LABEL 4
#define PELMORA_CONTROL_GROUP 5
#define PELMORA_CONTROL_GRID 6

/* flags of a control */
#define PELMORA_CONTROL_VISIBLE 1
#define PELMORA_CONTROL_ENABLED 2
#define PELMORA_CONTROL_DEFAULT 4   /* Enter presses it */
#define PELMORA_CONTROL_CANCEL 8    /* Esc presses it */
#define PELMORA_CONTROL_SELECTED 16 /* an option button's value */
#define PELMORA_CONTROL_MULTILINE 32
#define PELMORA_CONTROL_SCROLLBARS 64

typedef struct PelmoraControlInfo {
    const char* name;
    int32_t kind; /* PELMORA_CONTROL_ */
    const char* caption;
    const char* container;            /* the group box it stands in; "" for the form */
    int32_t left, top, width, height; /* twips, relative to the container */
    int32_t tabIndex;
    int32_t flags; /* PELMORA_CONTROL_ flags */
    const char* fontName;
    double fontPoints;
    int32_t fontCharset;         /* 128: Japanese */
    const char* text;            /* a text box's text */
    int32_t selStart, selLength; /* characters */
    /* grids only (else 0 and NULL): the cells row by row, headings included */
    int32_t gridRows, gridCols, fixedRows, fixedCols;
    int32_t currentRow, currentCol;
    const char* const* cells;
    const int32_t* colWidths; /* twips */
} PelmoraControlInfo;

PELMORA_API int pelmora_form_get(PelmoraForm* form, PelmoraFormInfo* info);

/* The control at index, 0 to controlCount - 1 in design order. */
PELMORA_API int pelmora_form_control(PelmoraForm* form, int32_t index, PelmoraControlInfo* info);

/* The whole text of a text box as the host's own editing left it (the caret at its end). */
#define PELMORA_UI_EDIT 12
/* The user moved the focus to control (a mouse press on it, the host's own focus keys). */
#define PELMORA_UI_FOCUS 13

/* One user action on the form: PELMORA_UI_TYPE, _KEY, _CLICK, _CLICK_CELL, _RESIZE,
 * _CLOSE_BOX, PELMORA_UI_EDIT or PELMORA_UI_FOCUS. PELMORA_E_INVALIDARG for another kind,
 * text that is not UTF-8, or an action the form cannot take (a hidden or disabled control,
 * a heading cell, a closed form); the form is then unchanged. PELMORA_E_EXCEPTION when the
 * form's own handling of the action failed: the host returns from run_form at once and the
 * failure goes on to the command. */
PELMORA_API int pelmora_form_act(PelmoraForm* form, const PelmoraUiAction* action);

/* ---- Function pointer types for hosts that bind at run time --------------------------- */

/* A host that loads the library with dlopen binds each function by its name with dlsym
 * into a pointer of the matching type below: pelmora_NAME_fn for the function pelmora_NAME,
 * for every function of this header. examples/minimal_host.c shows it. */
typedef const char* (*pelmora_string_get_fn)(const PelmoraString* s, size_t* length);
typedef int (*pelmora_string_assign_fn)(PelmoraString* s, const char* utf8, size_t length);
typedef PelmoraString* (*pelmora_string_new_fn)(const char* utf8, size_t length);
typedef void (*pelmora_string_free_fn)(PelmoraString* s);
typedef const char* (*pelmora_version_fn)(void);
typedef int (*pelmora_create_fn)(const char* progId, PelmoraControl** control);
typedef int (*pelmora_set_sink_fn)(PelmoraControl* control, PelmoraEventSink sink, void* context);
typedef int (*pelmora_set_in_place_sink_fn)(PelmoraControl* control, PelmoraInPlaceSink sink,
                                            void* context);
typedef int (*pelmora_destroy_fn)(PelmoraControl* control);
typedef int (*pelmora_get_dispid_fn)(const char* name, int32_t* dispid);
typedef int (*pelmora_invoke_fn)(PelmoraControl* control, int32_t dispid, int32_t flags,
                                 PelmoraArg* args, int32_t count, PelmoraErrorInfo* error);
typedef int (*pelmora_get_type_library_fn)(PelmoraTypeLibraryInfo* info);
typedef int (*pelmora_get_member_fn)(int32_t kind, int32_t index, PelmoraMemberInfo* info);
typedef int (*pelmora_ui_use_script_fn)(int32_t on, PelmoraUiObserver observer, void* context);
typedef int (*pelmora_ui_queue_fn)(const PelmoraUiAction* action);
typedef int (*pelmora_ui_pending_fn)(int32_t* count);
typedef int (*pelmora_ui_failure_fn)(char* buffer, size_t size, size_t* length);
typedef int (*pelmora_ui_use_host_fn)(const PelmoraUiHost* host, void* context);
typedef int (*pelmora_form_get_fn)(PelmoraForm* form, PelmoraFormInfo* info);
typedef int (*pelmora_form_control_fn)(PelmoraForm* form, int32_t index, PelmoraControlInfo* info);
typedef int (*pelmora_form_act_fn)(PelmoraForm* form, const PelmoraUiAction* action);

#ifdef __cplusplus
}
#endif

#endif /* PELMORA_HOST_ABI_H */

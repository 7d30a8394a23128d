/* What an add-on command's host does with an installed Pelmora: creates the control by its
 * program identifier, loads zelgeo by name and calls it, and reads the control's version
 * resource through zelgeo's GetProductVersion.
 * install_client CONTROL_PATH VERSION_TEXT [STOP_FILE]: exit 0 when all of it works, with the
 * control at CONTROL_PATH (its help file beside it) and VERSION_TEXT ("1, 20, 0, 0") its
 * version. With STOP_FILE it then goes on holding the control and zelgeo, as a running host
 * does, prints "holding" and ends when STOP_FILE appears (after two minutes at most). */
#include <objbase.h>
#include <stdio.h>
#include <string.h>
#include <windows.h>

typedef double(WINAPI* normalize_degree_fn)(double* a);
typedef int(WINAPI* get_product_version_fn)(const char* path, char* out);

static int fail(const char* what, long code) {
    fprintf(stderr, "install_client: %s (%ld)\n", what, code);
    return 1;
}

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4)
        return fail("usage: install_client CONTROL_PATH VERSION_TEXT [STOP_FILE]", argc);
    HRESULT hr = CoInitialize(NULL);
    if (FAILED(hr)) return fail("CoInitialize failed", hr);
    CLSID clsid;
    hr = CLSIDFromProgID(L"Tavomark.ZelOptCmd120", &clsid);
    if (FAILED(hr)) return fail("Tavomark.ZelOptCmd120 is not registered", hr);
    IDispatch* control = NULL;
    hr = CoCreateInstance(&clsid, NULL, CLSCTX_INPROC_SERVER, &IID_IDispatch, (void**)&control);
    if (FAILED(hr)) return fail("the control cannot be created", hr);
    if (argc == 3) {
        control->lpVtbl->Release(control);
        CoUninitialize();
    }

    HMODULE zelgeo = LoadLibraryA("zelgeo");
    if (zelgeo == NULL) return fail("zelgeo cannot be loaded by name", (long)GetLastError());
    normalize_degree_fn normalize =
        (normalize_degree_fn)(void (*)(void))GetProcAddress(zelgeo, "NormalizeDegree");
    get_product_version_fn version =
        (get_product_version_fn)(void (*)(void))GetProcAddress(zelgeo, "GetProductVersion");
    if (normalize == NULL || version == NULL) return fail("zelgeo lacks its exports", 0);
    double a = 450.0;
    if (normalize(&a) != 90.0 || a != 90.0) return fail("NormalizeDegree(450) is not 90", 0);
    char text[260];
    if (version(argv[1], text) != 1) return fail("the control has no version resource", 0);
    if (strcmp(text, argv[2]) != 0) {
        fprintf(stderr, "install_client: the control's version is \"%s\", not \"%s\"\n", text,
                argv[2]);
        return 1;
    }

    char help[MAX_PATH];
    snprintf(help, sizeof help, "%s", argv[1]);
    char* slash = strrchr(help, '\\');
    if (slash == NULL) return fail("CONTROL_PATH has no folder", 0);
    /* "操作方法.txt" in code page 932. */
    snprintf(slash + 1, sizeof help - (size_t)(slash + 1 - help), "%s",
             "\x91\x80\x8d\xec\x95\xfb\x96\x40.txt");
    if (GetFileAttributesA(help) == INVALID_FILE_ATTRIBUTES)
        return fail("the help file is not beside the control", (long)GetLastError());
    printf("install_client: control created, zelgeo loaded, version %s, help file present\n", text);
    if (argc == 4) {
        printf("install_client: holding\n");
        fflush(stdout);
        for (int i = 0; i < 1200 && GetFileAttributesA(argv[3]) == INVALID_FILE_ATTRIBUTES; ++i)
            Sleep(100);
        control->lpVtbl->Release(control);
        CoUninitialize();
    }
    return 0;
}

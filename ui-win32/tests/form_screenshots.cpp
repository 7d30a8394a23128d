// Pictures of the forms and boxes as Wine draws them, for the documentation: each window
// is captured from the screen into a PNG file of the folder given as the only argument
// once it is up, then closed.
// The imaging library wants the COM headers that a lean windows.h leaves out.
#include "ui-win32/Win32.h"
// clang-format off
#include <objidl.h>
#include <gdiplus.h>
// clang-format on

#include <cstdint>
#include <cstdio>
#include <string>

#include "command/CommandState.h"
#include "dialogs/BComDlg.h"
#include "dialogs/HelpDlg.h"
#include "dialogs/frmPos1.h"
#include "results/frmGrid.h"
#include "ui-win32/Win32UiPort.h"
#include "ui-win32/tests/WindowDriver.h"

namespace pelmora::testing {
namespace {

std::wstring folder;
int failures = 0;

void Capture(HWND window, const wchar_t* name) {
    RECT r;
    GetWindowRect(window, &r);
    UpdateWindow(window);
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, r.right - r.left, r.bottom - r.top);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, r.right - r.left, r.bottom - r.top, screen, r.left, r.top, SRCCOPY);
    SelectObject(memory, old);
    // The PNG encoder of the system's imaging library.
    const CLSID png = {
        0x557cf406, 0x1a04, 0x11d3, {0x9a, 0x73, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}};
    {
        Gdiplus::Bitmap image(bitmap, nullptr);
        const std::wstring path = folder + L"\\" + name + L".png";
        if (image.Save(path.c_str(), &png, nullptr) != Gdiplus::Ok) {
            std::fprintf(stderr, "cannot write %ls\n", path.c_str());
            ++failures;
        }
    }
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
}

void Shoot(const wchar_t* caption, const wchar_t* name, void (*close)(HWND),
           void (*show)(uiwin32::Win32UiPort&), uiwin32::Win32UiPort& port,
           const wchar_t* windowClass = uiwin32::kFormClass) {
    WindowDriver driver(caption, {[&](HWND w) {
                            Capture(w, name);
                            close(w);
                        }},
                        30000, windowClass);
    show(port);
    if (driver.stepsRun() != 1) ++failures;
}

}  // namespace
}  // namespace pelmora::testing

int wmain(int argc, wchar_t** argv) {
    using namespace pelmora;
    using namespace pelmora::testing;
    if (argc != 2) {
        std::fprintf(stderr, "usage: form_screenshots FOLDER\n");
        return 2;
    }
    folder = argv[1];
    Gdiplus::GdiplusStartupInput input;
    ULONG_PTR token = 0;
    Gdiplus::GdiplusStartup(&token, &input, nullptr);
    HWND host = MakeHostWindow();
    uiwin32::Win32UiPort port([host] { return host; });
    ui::ScopedUiPort scoped(port);
    auto cancel = [](HWND w) { PostMessageW(w, WM_CLOSE, 0, 0); };

    Shoot(
        L"Pelmora（測量用）", L"BComDlg", cancel,
        [](uiwin32::Win32UiPort&) {
            BComDlg dlg;
            ui::ShowModal(dlg);
        },
        port);

    // The reference dialog in both methods: two known points, then the rotation angle.
    for (const int16_t method : {2, 1}) {
        GetCommandState().referenceMethod = method;
        Shoot(
            L"原点座標入力", method == 2 ? L"frmPos1" : L"frmPos1-method1", cancel,
            [](uiwin32::Win32UiPort&) {
                frmPos1 dlg;
                ui::ShowModal(dlg);
            },
            port);
    }
    // The help file beside the program, as the control has it beside its library.
    Shoot(
        L"Pelmora ﾍﾙﾌﾟ", L"HelpDlg", cancel,
        [](uiwin32::Win32UiPort&) {
            HelpDlg dlg;
            ui::ShowModal(dlg);
        },
        port);

    CommandState& s = GetCommandState();
    s.referenceMethod = 2;  // the table offers the inverse calculation then
    const MeasuredPoint points[] = {{"P1", 1000.0, 2000.0, 10.0, 20.0},
                                    {"P2", 1012.345, 2003.21, 22.5, 23.1},
                                    {"P3", 1020.5, 1995.75, 30.25, 15.75}};
    for (const MeasuredPoint& p : points)
        s.points.push_back(p);
    s.pointCount = 3;
    Shoot(
        L"測定結果一覧", L"frmGrid", cancel,
        [](uiwin32::Win32UiPort&) {
            frmGrid table;
            ui::ShowModal(table);
        },
        port);

    Shoot(
        L"点名入力", L"InputBox", cancel,
        [](uiwin32::Win32UiPort& p) { p.InputBox("測点名を入力してください", "点名入力", "3"); },
        port);
    Shoot(
        L"Pelmora", L"MessageBox", [](HWND w) { PostMessageW(w, WM_COMMAND, IDNO, 0); },
        [](uiwin32::Win32UiPort& p) {
            p.MessageBox("既存のファイルに上書きしますか？", std::nullopt, ui::MsgIcon::Question,
                         ui::MsgButtons::YesNo);
        },
        port, L"#32770");

    Shoot(
        L"名前を付けて保存", L"SaveDialog", cancel,
        [](uiwin32::Win32UiPort& p) { p.SaveFileDialog("", "*.sim(*.sim)|*.sim", "現場1.sim"); },
        port, L"#32770");

    DestroyWindow(host);
    Gdiplus::GdiplusShutdown(token);
    return failures == 0 ? 0 : 1;
}

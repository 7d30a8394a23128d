// JScript passes every argument by value: the entry methods take them (the outputs stay
// with the control). Exit status 0 when every check held, else the number of failed checks.
var failed = 0;
function check(ok, what) {
    if (!ok) {
        WScript.Echo("failed: " + what);
        failed++;
    }
}

var control = new ActiveXObject("Tavomark.ZelOptCmd120");
var cont = 5;
try {
    control.ZelOnLButtonDown(1, 2, 3, cont);
    control.ZelOnMouseWheel(0, 120, 10, 20, cont);
    check(cont === 5, "a value stays the caller's");
} catch (e) {
    check(false, "ZelOnLButtonDown with values: " + e.message + " (" + (e.number & 0xFFFF) + ")");
}
try {
    control.ZelOnKeyDown("x", 1, 1, 0);
    check(false, "a text for a number is refused");
} catch (e) {
    check((e.number & 0xFFFF) == 13 || e.number == -2147352571, "type mismatch, not " + e.number);
}
WScript.Echo("by_value.js: " + failed + " failed checks");
WScript.Quit(failed);

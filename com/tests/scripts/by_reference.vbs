' A script host's calls of entry methods: variables go by reference as variants, literals
' by value; the outputs come back into the variables in the declared types. Exit status 0
' when every check held, else the number of failed checks.
Option Explicit
Dim control, failed, cont, zDelta, answer
failed = 0

Sub Check(ok, what)
    If Not ok Then
        WScript.Echo "failed: " & what
        failed = failed + 1
    End If
End Sub

Set control = CreateObject("Tavomark.ZelOptCmd120")

cont = 5
control.ZelOnLButtonDown 1, 2, 3, cont
Check cont = 0, "ZelOnLButtonDown leaves cont 0, not " & cont
Check TypeName(cont) = "Long", "cont comes back 32-bit, not " & TypeName(cont)

cont = "7"
zDelta = 120
control.ZelOnMouseWheel 0, zDelta, 10, 20, cont
Check cont = 0 And TypeName(cont) = "Long", "ZelOnMouseWheel: cont " & cont
Check zDelta = 120 And TypeName(zDelta) = "Integer", "zDelta comes back 16-bit"

' A value that does not convert is error 13, and the variable keeps what it held.
cont = 9
On Error Resume Next
control.ZelOnKeyDown "x", 1, 1, cont
answer = Err.Number
On Error GoTo 0
Check answer = 13, "a text for a number is error 13, not " & answer
Check cont = 9, "the variable of a refused call is untouched"

' Events reach a script's handlers too: nothing here answers them, and that is no error.
control.ZelEscape

WScript.Echo "by_reference.vbs: " & failed & " failed checks"
WScript.Quit failed

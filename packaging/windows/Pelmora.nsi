; Installer of the Pelmora control for one Windows architecture, in Japanese.
; makensis -INPUTCHARSET UTF8 -DVERSION=1.20.0 -DARCH=win64|win32 -DFILES=FOLDER
;          -DOUTFILE=SETUP.exe Pelmora.nsi
; FOLDER holds Pelmora.ocx, zelgeo.dll and 操作方法.txt. The control goes with its help file
; into the program folder and registers itself (its DllRegisterServer); zelgeo.dll goes to
; the system folder, where add-on commands find it by the name "zelgeo", counted among the
; shared DLLs so that a copy another product installed stays: it is written only where no
; copy is there or ours is newer, and removed only by the last user when it is ours. The
; uninstaller unregisters the control and removes everything the installer wrote.
;
; Nothing is changed while a host holds a file that would be replaced or removed, and a
; control that does not register is taken away again. Exit status (also with /S): 0 done;
; 1 cancelled by the user; 2 the control could not be registered, nothing installed (an
; upgrade keeps the version that was there); 3 a file in use (Pelmora.ocx, or the
; zelgeo.dll that would be replaced or removed): nothing changed, the uninstall entry as it
; was.
!ifndef VERSION | ARCH | FILES | OUTFILE
  !error "VERSION, ARCH, FILES and OUTFILE must be defined"
!endif

!if ${ARCH} == win64
  Target amd64-unicode
  !define PROGRAMS "$PROGRAMFILES64"
!else
  Target x86-unicode
  !define PROGRAMS "$PROGRAMFILES"
!endif

!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh

!define PRODUCT "Pelmora"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Pelmora"
!define SHARED_DLLS "Software\Microsoft\Windows\CurrentVersion\SharedDLLs"

!if ${ARCH} == win64
  !define DISPLAY_NAME "Pelmora 測量座標読取りコマンド（64 ビット版）"
!else
  !define DISPLAY_NAME "Pelmora 測量座標読取りコマンド（32 ビット版）"
!endif

Name "${DISPLAY_NAME} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "${PROGRAMS}\Pelmora"
RequestExecutionLevel admin
SetCompressor /SOLID lzma
ShowInstDetails show
ShowUninstDetails show

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1041 "ProductName" "Pelmora"
VIAddVersionKey /LANG=1041 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1041 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1041 "FileDescription" "Pelmora セットアップ"
VIAddVersionKey /LANG=1041 "CompanyName" "Tavomark"
VIAddVersionKey /LANG=1041 "LegalCopyright" "the Pelmora and zelgeo authors (MIT)"

!define MUI_ABORTWARNING
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Japanese"

LangString RegisterFailed 1041 "コントロール Pelmora.ocx を登録できませんでした。インストールは行われていません。"
LangString UnregisterFailed 1041 "コントロール Pelmora.ocx の登録を解除できませんでした。"
LangString InstallInUse 1041 "$0 は使用中です。Zelora など、Pelmora を使っているプログラムをすべて終了してから、もう一度インストールしてください。何も変更していません。"
LangString UninstallInUse 1041 "$0 は使用中です。Zelora など、Pelmora を使っているプログラムをすべて終了してから、もう一度アンインストールしてください。何も削除していません。"

; Sets $1 to 1 when the file $0 is there and cannot be opened for writing (a program has
; it loaded), else to 0.
!macro FileInUse un
Function ${un}FileInUse
  StrCpy $1 0
  ${If} ${FileExists} "$0"
    ClearErrors
    FileOpen $2 "$0" a
    ${If} ${Errors}
      StrCpy $1 1
    ${Else}
      FileClose $2
    ${EndIf}
  ${EndIf}
FunctionEnd
!macroend
!insertmacro FileInUse ""
!insertmacro FileInUse "un."

; Sets $3 to 1 when $SYSDIR\zelgeo.dll is exactly the version of ours (the uninstaller
; carries it), else to 0; $4 to -1, 0 or 1 as the copy there is older than ours, the same or
; newer, or 2 when there is none. A copy without a version resource is another product's
; (newer, so that it is kept).
!macro CompareZelgeo un
Function ${un}CompareZelgeo
  StrCpy $3 0
  StrCpy $4 2
  ${If} ${FileExists} "$SYSDIR\zelgeo.dll"
    GetDLLVersionLocal "${FILES}\zelgeo.dll" $5 $6
    ClearErrors
    GetDLLVersion "$SYSDIR\zelgeo.dll" $7 $8
    ${If} ${Errors}
      StrCpy $4 1
    ${Else}
      IntCmpU $7 $5 0 older newer
      IntCmpU $8 $6 same older newer
      same:
        StrCpy $3 1
        StrCpy $4 0
        Goto done
      older:
        StrCpy $4 -1
        Goto done
      newer:
        StrCpy $4 1
      done:
    ${EndIf}
  ${EndIf}
FunctionEnd
!macroend
!insertmacro CompareZelgeo ""
!insertmacro CompareZelgeo "un."

Function .onInit
!if ${ARCH} == win64
  SetRegView 64
!endif
FunctionEnd

Function un.onInit
!if ${ARCH} == win64
  SetRegView 64
!endif
FunctionEnd

Section "Pelmora"
  ; Whether zelgeo.dll is to be written: where there is none, or ours is newer.
  Call CompareZelgeo
  StrCpy $9 0
  ${If} $4 == 2
  ${OrIf} $4 == -1
    StrCpy $9 1
  ${EndIf}

  ; Nothing is touched while a host holds what would be replaced.
  StrCpy $0 "$INSTDIR\Pelmora.ocx"
  Call FileInUse
  ${If} $1 == 0
  ${AndIf} $9 == 1
    StrCpy $0 "$SYSDIR\zelgeo.dll"
    Call FileInUse
  ${EndIf}
  ${If} $1 == 1
    DetailPrint "$(InstallInUse)"
    MessageBox MB_ICONSTOP "$(InstallInUse)" /SD IDOK
    SetErrorLevel 3
    Quit
  ${EndIf}

  ; The control first, registered before anything shared is changed; the one there before
  ; (an upgrade) is kept aside until the new one has registered.
  SetOutPath "$INSTDIR"
  StrCpy $R9 0
  ${If} ${FileExists} "$INSTDIR\Pelmora.ocx"
    Delete "$INSTDIR\Pelmora.ocx.old"
    Rename "$INSTDIR\Pelmora.ocx" "$INSTDIR\Pelmora.ocx.old"
    StrCpy $R9 1
  ${EndIf}
  File "${FILES}\Pelmora.ocx"
  ClearErrors
  RegDLL "$INSTDIR\Pelmora.ocx"
  ${If} ${Errors}
    Delete "$INSTDIR\Pelmora.ocx"
    ${If} $R9 == 1
      Rename "$INSTDIR\Pelmora.ocx.old" "$INSTDIR\Pelmora.ocx"
      RegDLL "$INSTDIR\Pelmora.ocx"
    ${Else}
      SetOutPath "$TEMP"
      RMDir "$INSTDIR"
    ${EndIf}
    DetailPrint "$(RegisterFailed)"
    MessageBox MB_ICONSTOP "$(RegisterFailed)" /SD IDOK
    SetErrorLevel 2
    Quit
  ${EndIf}
  Delete "$INSTDIR\Pelmora.ocx.old"
  File "${FILES}\操作方法.txt"

  ; zelgeo.dll, shared: one more user of the copy in the system folder (a copy that is there
  ; without a count has at least one user already), unless this is an install over ours.
  ReadRegStr $1 HKLM "${UNINSTALL_KEY}" "DisplayVersion"
  ${If} $1 == ""
    ReadRegDWORD $0 HKLM "${SHARED_DLLS}" "$SYSDIR\zelgeo.dll"
    ${If} $0 == ""
      StrCpy $0 0
      ${If} ${FileExists} "$SYSDIR\zelgeo.dll"
        StrCpy $0 1
      ${EndIf}
    ${EndIf}
    IntOp $0 $0 + 1
    WriteRegDWORD HKLM "${SHARED_DLLS}" "$SYSDIR\zelgeo.dll" $0
  ${EndIf}
  ; Ours only where none was there or ours is newer; a newer or foreign copy stays. The
  ; entry remembers that the copy is ours, for the uninstaller.
  ${If} $9 == 1
    SetOutPath "$SYSDIR"
    File "${FILES}\zelgeo.dll"
    SetOutPath "$INSTDIR"
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "SharedZelgeoOurs" 1
  ${EndIf}

  WriteUninstaller "$INSTDIR\uninstall.exe"
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  ReadRegDWORD $1 HKLM "${UNINSTALL_KEY}" "SharedZelgeoOurs"
  ${If} $1 == 1
    ${GetSize} "$SYSDIR" "/M=zelgeo.dll /S=0K /G=0" $1 $2 $3
    IntOp $0 $0 + $1
  ${EndIf}
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${DISPLAY_NAME}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\uninstall.exe,0"
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "Tavomark"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  ; One user less of zelgeo.dll; the last one removes it, and only when it is ours: written
  ; by us (the entry says so) and still our version.
  ReadRegDWORD $R0 HKLM "${SHARED_DLLS}" "$SYSDIR\zelgeo.dll"
  ${If} $R0 == ""
    StrCpy $R0 1
  ${EndIf}
  IntOp $R0 $R0 - 1
  StrCpy $R1 0
  ReadRegDWORD $1 HKLM "${UNINSTALL_KEY}" "SharedZelgeoOurs"
  Call un.CompareZelgeo
  ${If} $R0 <= 0
  ${AndIf} $1 == 1
  ${AndIf} $3 == 1
    StrCpy $R1 1
  ${EndIf}

  ; Nothing is removed while a host holds what would be: the entry stays for a later try.
  StrCpy $0 "$INSTDIR\Pelmora.ocx"
  Call un.FileInUse
  ${If} $1 == 0
  ${AndIf} $R1 == 1
    StrCpy $0 "$SYSDIR\zelgeo.dll"
    Call un.FileInUse
  ${EndIf}
  ${If} $1 == 1
    DetailPrint "$(UninstallInUse)"
    MessageBox MB_ICONSTOP "$(UninstallInUse)" /SD IDOK
    SetErrorLevel 3
    Quit
  ${EndIf}

  ClearErrors
  UnRegDLL "$INSTDIR\Pelmora.ocx"
  ${If} ${Errors}
    DetailPrint "$(UnregisterFailed)"
  ${EndIf}
  Delete "$INSTDIR\Pelmora.ocx"
  Delete "$INSTDIR\操作方法.txt"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"

  ${If} $R0 > 0
    WriteRegDWORD HKLM "${SHARED_DLLS}" "$SYSDIR\zelgeo.dll" $R0
  ${Else}
    DeleteRegValue HKLM "${SHARED_DLLS}" "$SYSDIR\zelgeo.dll"
    DeleteRegKey /ifempty HKLM "${SHARED_DLLS}"
  ${EndIf}
  ${If} $R1 == 1
    Delete "$SYSDIR\zelgeo.dll"
  ${EndIf}

  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd

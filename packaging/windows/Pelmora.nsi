; Installer of the Pelmora control for one Windows architecture, in Japanese.
; makensis -INPUTCHARSET UTF8 -DVERSION=1.20.0 -DARCH=win64|win32 -DFILES=FOLDER
;          -DOUTFILE=SETUP.exe Pelmora.nsi
; FOLDER holds Pelmora.ocx, zelgeo.dll and 操作方法.txt. The control goes with its help file
; into the program folder and registers itself (its DllRegisterServer); zelgeo.dll goes to
; the system folder, where add-on commands find it by the name "zelgeo", counted among the
; shared DLLs so that a copy another product installed stays. The uninstaller unregisters
; the control and removes everything the installer wrote.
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

!define PRODUCT "Pelmora"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Pelmora"
!define SHARED_DLLS "Software\Microsoft\Windows\CurrentVersion\SharedDLLs"

Name "Pelmora 測量座標読取りコマンド ${VERSION}"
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

LangString RegisterFailed 1041 "コントロール Pelmora.ocx を登録できませんでした。"
LangString UnregisterFailed 1041 "コントロール Pelmora.ocx の登録を解除できませんでした。"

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
  SetOutPath "$INSTDIR"
  File "${FILES}\Pelmora.ocx"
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
  SetOutPath "$SYSDIR"
  File "${FILES}\zelgeo.dll"
  SetOutPath "$INSTDIR"

  ClearErrors
  RegDLL "$INSTDIR\Pelmora.ocx"
  ${If} ${Errors}
    MessageBox MB_ICONSTOP "$(RegisterFailed)" /SD IDOK
    Abort
  ${EndIf}

  WriteUninstaller "$INSTDIR\uninstall.exe"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Pelmora 測量座標読取りコマンド"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "Tavomark"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  ClearErrors
  UnRegDLL "$INSTDIR\Pelmora.ocx"
  ${If} ${Errors}
    DetailPrint "$(UnregisterFailed)"
  ${EndIf}
  Delete "$INSTDIR\Pelmora.ocx"
  Delete "$INSTDIR\操作方法.txt"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"

  ; One user less of zelgeo.dll; the last one removes it.
  ReadRegDWORD $0 HKLM "${SHARED_DLLS}" "$SYSDIR\zelgeo.dll"
  ${If} $0 == ""
    StrCpy $0 1
  ${EndIf}
  IntOp $0 $0 - 1
  ${If} $0 > 0
    WriteRegDWORD HKLM "${SHARED_DLLS}" "$SYSDIR\zelgeo.dll" $0
  ${Else}
    DeleteRegValue HKLM "${SHARED_DLLS}" "$SYSDIR\zelgeo.dll"
    DeleteRegKey /ifempty HKLM "${SHARED_DLLS}"
    Delete "$SYSDIR\zelgeo.dll"
  ${EndIf}

  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd

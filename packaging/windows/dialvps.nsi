; The Windows installer of dialvps, made by scripts/windows/make-installer from the folder that
; scripts/build-windows deploys (UTF-8: makensis -INPUTCHARSET UTF8). Defines from the script:
; VERSION (the project version), VERSION_FOUR (its four-number form), SOURCE (that folder), ICON (the
; client's icon file), OUTFILE, REMOVE (an include file that deletes exactly the installed files and
; folders), SITE_LINK (the client's built-in site address) and, to sign, SIGN (the command that signs
; the program file it is given in place).
Target amd64-unicode ; a 64-bit installer: 64-bit Windows and Wine without its 32-bit half run it
SetCompressor /SOLID lzma
RequestExecutionLevel admin
ManifestDPIAware true

!include "MUI2.nsh"
!include "FileFunc.nsh"
!include "LogicLib.nsh"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\dialvps"
!define PUBLISHER "dialvps maintainers"
; The mutex a running client holds (src/app/RunningInstance.h).
!define RUNNING_MARK "Global\dialvps-running"

; The uninstaller is signed before the installer takes it in, the installer once it is written.
!ifdef SIGN
  !uninstfinalize '"${SIGN}" "%1"' = 0
  !finalize '"${SIGN}" "%1"' = 0
!endif

Name "dialvps ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\dialvps"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_COMPONENTSPAGE_NODESC
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_TEXT "$(RunClient)"
!define MUI_FINISHPAGE_RUN_FUNCTION RunClientAsTheUser

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

; English first: the language of every system whose language is neither.
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "SimpChinese"

LangString ClientRunning ${LANG_ENGLISH} "dialvps is running. Close it, then choose Retry."
LangString ClientRunning ${LANG_SIMPCHINESE} "dialvps 正在运行。请关闭它，然后点击“重试”。"
LangString PreviousNotRemoved ${LANG_ENGLISH} "The installed dialvps in $1 could not be removed (code $2)."
LangString PreviousNotRemoved ${LANG_SIMPCHINESE} "无法卸载 $1 中已安装的 dialvps（代码 $2）。"
LangString DesktopShortcut ${LANG_ENGLISH} "Desktop shortcut"
LangString DesktopShortcut ${LANG_SIMPCHINESE} "桌面快捷方式"
LangString RunClient ${LANG_ENGLISH} "&Run dialvps"
LangString RunClient ${LANG_SIMPCHINESE} "运行 dialvps(&R)"

VIProductVersion "${VERSION_FOUR}"
VIFileVersion "${VERSION_FOUR}"
!macro VERSION_KEYS LANGUAGE PRODUCT COMPANY DESCRIPTION COPYRIGHT
  VIAddVersionKey /LANG=${LANGUAGE} "ProductName" "${PRODUCT}"
  VIAddVersionKey /LANG=${LANGUAGE} "CompanyName" "${COMPANY}"
  VIAddVersionKey /LANG=${LANGUAGE} "FileDescription" "${DESCRIPTION}"
  VIAddVersionKey /LANG=${LANGUAGE} "LegalCopyright" "${COPYRIGHT}"
  VIAddVersionKey /LANG=${LANGUAGE} "FileVersion" "${VERSION_FOUR}"
  VIAddVersionKey /LANG=${LANGUAGE} "ProductVersion" "${VERSION}"
!macroend
!insertmacro VERSION_KEYS ${LANG_SIMPCHINESE} "拨号VPS" "dialvps 维护者" "dialvps 安装程序" \
  "© 2026 dialvps 维护者。保留所有权利。"
!insertmacro VERSION_KEYS ${LANG_ENGLISH} "dialvps" "${PUBLISHER}" "dialvps setup" \
  "© 2026 dialvps maintainers. All rights reserved."

; Touches no file while a client runs: asks to close it (Retry/Cancel). Cancelled, and always in a
; silent run, it ends with exit code 2. A mark that exists but is another user's to open counts too.
!macro REFUSE_WHILE_THE_CLIENT_RUNS
  check:
    System::Call 'kernel32::OpenMutexW(i 0x00100000, i 0, w "${RUNNING_MARK}") p .r0 ?e'
    Pop $1
    ${If} $0 != 0
      System::Call 'kernel32::CloseHandle(p r0)'
    ${EndIf}
    ${If} $0 != 0
    ${OrIf} $1 = 5
      MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$(ClientRunning)" /SD IDCANCEL IDRETRY check
      SetErrorLevel 2
      Quit
    ${EndIf}
!macroend

Section "dialvps" SectionClient
  SectionIn RO
  Call RemovePreviousInstall
  SetOutPath "$INSTDIR"
  File /r "${SOURCE}\*.*"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateDirectory "$SMPROGRAMS\dialvps"
  CreateShortcut "$SMPROGRAMS\dialvps\dialvps.lnk" "$INSTDIR\dialvps.exe"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "dialvps"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" '"$INSTDIR\dialvps.exe",0'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "URLInfoAbout" "${SITE_LINK}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  ; The size the system's list of programs shows: the installed files, uninstaller included, in KiB.
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

; Unticked, unless an earlier install made one: ticked on the components page, or with
; /DESKTOPSHORTCUT in a silent run.
Section /o "$(DesktopShortcut)" SectionDesktopShortcut
  CreateShortcut "$DESKTOP\dialvps.lnk" "$INSTDIR\dialvps.exe"
SectionEnd

; An earlier install, found from its uninstall entry, goes first: its own uninstaller removes the
; files it installed (silently, run in place so that it can be waited for), then the uninstaller
; itself and its folder go. The new files and entry then replace it, so one entry remains.
Function RemovePreviousInstall
  ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "UninstallString"
  ReadRegStr $1 HKLM "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $0 == ""
  ${OrIf} $1 == ""
    Return
  ${EndIf}
  StrCpy $3 $0 1
  ${If} $3 == '"'
    StrCpy $0 $0 -1 1
  ${EndIf}
  ; An entry whose folder was deleted by hand is simply replaced.
  ${IfNot} ${FileExists} "$0"
    Return
  ${EndIf}
  ClearErrors
  ExecWait '"$0" /S _?=$1' $2
  ${If} ${Errors}
  ${OrIf} $2 <> 0
    MessageBox MB_OK|MB_ICONSTOP "$(PreviousNotRemoved)" /SD IDOK
    SetErrorLevel 3
    Quit
  ${EndIf}
  Delete "$0"
  RMDir "$1"
FunctionEnd

; Explorer starts the client, so it runs as the signed-in user and not with the installer's rights.
Function RunClientAsTheUser
  Exec '"$WINDIR\explorer.exe" "$INSTDIR\dialvps.exe"'
FunctionEnd

Function .onInit
  SetRegView 64
  SetShellVarContext all
  !insertmacro REFUSE_WHILE_THE_CLIENT_RUNS
  ${GetParameters} $0
  ClearErrors
  ${GetOptions} $0 "/DESKTOPSHORTCUT" $1
  ${IfNot} ${Errors}
  ${OrIf} ${FileExists} "$DESKTOP\dialvps.lnk"
    SectionSetFlags ${SectionDesktopShortcut} ${SF_SELECTED}
  ${EndIf}
FunctionEnd

Function un.onInit
  SetRegView 64
  SetShellVarContext all
  !insertmacro REFUSE_WHILE_THE_CLIENT_RUNS
FunctionEnd

Section "Uninstall"
  Delete "$SMPROGRAMS\dialvps\dialvps.lnk"
  RMDir "$SMPROGRAMS\dialvps"
  Delete "$DESKTOP\dialvps.lnk"
  !include "${REMOVE}"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd

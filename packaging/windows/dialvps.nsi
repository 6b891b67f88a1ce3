; The Windows installer of dialvps, made by scripts/package-windows from the folder that
; scripts/build-windows deploys. Defines from the script: VERSION, SOURCE (that folder), OUTFILE,
; REMOVE (an include file that deletes exactly the installed files and folders) and SITE_LINK (the
; client's built-in site address).
Target amd64-unicode ; a 64-bit installer: 64-bit Windows and Wine without its 32-bit half run it
SetCompressor /SOLID lzma
RequestExecutionLevel admin

!include "FileFunc.nsh"
!include "LogicLib.nsh"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\dialvps"
!define PUBLISHER "dialvps maintainers"
; The mutex a running client holds (src/app/RunningInstance.h).
!define RUNNING_MARK "Global\dialvps-running"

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
      MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "dialvps is running. Close it, then choose Retry." \
        /SD IDCANCEL IDRETRY check
      SetErrorLevel 2
      Quit
    ${EndIf}
!macroend

Name "dialvps ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\dialvps"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Function .onInit
  SetRegView 64
  SetShellVarContext all
  !insertmacro REFUSE_WHILE_THE_CLIENT_RUNS
FunctionEnd

Function un.onInit
  SetRegView 64
  SetShellVarContext all
  !insertmacro REFUSE_WHILE_THE_CLIENT_RUNS
FunctionEnd

Section "dialvps"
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

Section "Uninstall"
  Delete "$SMPROGRAMS\dialvps\dialvps.lnk"
  RMDir "$SMPROGRAMS\dialvps"
  !include "${REMOVE}"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd

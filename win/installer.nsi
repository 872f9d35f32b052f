; The Windows installer: Czech and English screens, a Start-menu shortcut, an uninstaller and an
; entry in "Apps & features". The build gives VERSION, YEAR, EXE, ROOT (the source tree), TEXTS (the
; read-me and the licence with Windows line ends), ICON, WIZARD (the side pictures' path without
; "-DPI.bmp") and OUTFILE, and for a signed build SIGN and SIGN_TIME. A running Dromíček is asked
; to be closed before any file is replaced or removed. The installer speaks the system's language,
; Czech or else English, and the uninstaller the language that the installer spoke.
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
; The files' own times are left out, so that one commit always gives the same installer.
SetDateSave off
; Sharp at any scaling, and no file silently kept: a file that cannot be written is asked about
; again with Retry and Cancel, and fails a silent install.
ManifestDPIAware true
AllowSkipFiles off
; Signed, where the build signs: the uninstaller before it is packed, so that the one installed is
; signed too, and the installer once it is written.
!ifdef SIGN
  !uninstfinalize '"${SIGN}" "%1" ${SIGN_TIME}' = 0
  !finalize '"${SIGN}" "%1" ${SIGN_TIME}' = 0
!endif
!include "MUI2.nsh"
!include "FileFunc.nsh"
!include "LogicLib.nsh"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Dromicek"

Name "Dromíček"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Dromíček"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
RequestExecutionLevel admin
BrandingText "Dromíček ${VERSION}"
VIProductVersion "${VERSION}.0"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
; The finish page's side picture, drawn for the screen's dpi and shown as it is drawn: NSIS would
; stretch one picture to the page, and smear it.
!define MUI_WELCOMEFINISHPAGE_BITMAP "${WIZARD}-96.bmp"
!define MUI_WELCOMEFINISHPAGE_BITMAP_STRETCH NoStretchNoCrop
!define MUI_CUSTOMFUNCTION_GUIINIT PickSidePicture
; The program is started through Explorer, so that it runs with the user's rights, not with
; the installer's.
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_FUNCTION StartProgram
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
; English first: a system of neither language gets English, the first one.
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "Czech"

VIAddVersionKey /LANG=${LANG_CZECH} "ProductName" "Dromíček"
VIAddVersionKey /LANG=${LANG_CZECH} "CompanyName" "Dromíček developers"
VIAddVersionKey /LANG=${LANG_CZECH} "LegalCopyright" "Copyright © ${YEAR} Dromíček developers"
VIAddVersionKey /LANG=${LANG_CZECH} "FileDescription" "Dromíček: instalační program"
VIAddVersionKey /LANG=${LANG_CZECH} "FileVersion" "${VERSION}"

; Czech names the kind of thing that is installed: "Instalace programu Dromíček".
Caption "$(InstallerCaption)"
UninstallCaption "$(UninstallerCaption)"
LangString InstallerCaption ${LANG_CZECH} "Instalace programu Dromíček"
LangString InstallerCaption ${LANG_ENGLISH} "Dromíček Setup"
LangString UninstallerCaption ${LANG_CZECH} "Odinstalace programu Dromíček"
LangString UninstallerCaption ${LANG_ENGLISH} "Dromíček Uninstall"
LangString ProgramRunning ${LANG_CZECH} "Dromíček je spuštěný. Ukončete ho a zkuste to znovu."
LangString ProgramRunning ${LANG_ENGLISH} "Dromíček is running. Close it and try again."
LangString FilesLeft ${LANG_CZECH} \
  "Některé soubory se nepodařilo odstranit. Zůstaly ve složce $INSTDIR."
LangString FilesLeft ${LANG_ENGLISH} "Some files could not be removed. They are left in $INSTDIR."

; Waits, asking with Retry and Cancel, until no Dromíček runs from the installed program file:
; Windows lets nobody write to the file of a running program. Cancel, and a silent run, abort.
!macro WAIT_FOR_PROGRAM_CLOSED un
Function ${un}WaitForProgramClosed
  retry:
    IfFileExists "$INSTDIR\dromicek.exe" 0 closed
    ClearErrors
    FileOpen $0 "$INSTDIR\dromicek.exe" a
    IfErrors running
    FileClose $0
    Goto closed
  running:
    DetailPrint "$(ProgramRunning)"
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$(ProgramRunning)" /SD IDCANCEL IDRETRY retry
    SetErrorLevel 2
    Abort
  closed:
FunctionEnd
!macroend
!insertmacro WAIT_FOR_PROGRAM_CLOSED ""
!insertmacro WAIT_FOR_PROGRAM_CLOSED "un."

; Puts the side picture drawn for the screen's dpi, or for the largest one below it, in place of
; the 96 dpi one before the finish page loads it.
Function PickSidePicture
  System::Call 'user32::GetDC(p0)p.r1'
  System::Call 'gdi32::GetDeviceCaps(pr1,i90)i.r0'  ; LOGPIXELSY
  System::Call 'user32::ReleaseDC(p0,pr1)'
  ${If} $0 >= 192
    File "/oname=$PLUGINSDIR\modern-wizard.bmp" "${WIZARD}-192.bmp"
  ${ElseIf} $0 >= 144
    File "/oname=$PLUGINSDIR\modern-wizard.bmp" "${WIZARD}-144.bmp"
  ${ElseIf} $0 >= 120
    File "/oname=$PLUGINSDIR\modern-wizard.bmp" "${WIZARD}-120.bmp"
  ${EndIf}
FunctionEnd

Function StartProgram
  Exec '"$WINDIR\explorer.exe" "$INSTDIR\dromicek.exe"'
FunctionEnd

; No language is asked: the installer takes the system's, and the uninstaller the one stored.
Function .onInit
  SetRegView 64
FunctionEnd

Function un.onInit
  SetRegView 64
  ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "Installer Language"
  StrCmp $0 "" +2
    StrCpy $LANGUAGE $0
FunctionEnd

Section "Dromíček"
  SetOutPath "$INSTDIR"
  Call WaitForProgramClosed
  File "${EXE}"
  File "${TEXTS}\LICENSE.txt"
  File "${TEXTS}\README.txt"
  SetOutPath "$INSTDIR\examples"
  File "${ROOT}\examples\*.txt"
  SetOutPath "$INSTDIR"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  SetShellVarContext all
  CreateShortCut "$SMPROGRAMS\Dromíček.lnk" "$INSTDIR\dromicek.exe"

  ; The uninstaller speaks it.
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Installer Language" "$LANGUAGE"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Dromíček"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "Dromíček developers"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\dromicek.exe,0"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  IntFmt $0 "0x%08X" $0
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" "$0"
SectionEnd

; Fails the uninstall when one of the program's files is still there.
Function un.FailIfFilesLeft
  IfFileExists "$INSTDIR\dromicek.exe" left
  IfFileExists "$INSTDIR\LICENSE.txt" left
  IfFileExists "$INSTDIR\README.txt" left
  IfFileExists "$INSTDIR\examples\*.txt" left
  Return
  left:
    DetailPrint "$(FilesLeft)"
    MessageBox MB_OK|MB_ICONSTOP "$(FilesLeft)" /SD IDOK
    SetErrorLevel 2
    Abort
FunctionEnd

; The program's files go first. Should one stay, the uninstaller and its entry stay with it, so
; that the user can uninstall again, and the uninstall fails; the shortcut stays while the program
; does.
Section "Uninstall"
  SetShellVarContext all
  Call un.WaitForProgramClosed
  Delete "$INSTDIR\dromicek.exe"
  Delete "$INSTDIR\LICENSE.txt"
  Delete "$INSTDIR\README.txt"
  Delete "$INSTDIR\examples\*.txt"
  RMDir "$INSTDIR\examples"
  IfFileExists "$INSTDIR\dromicek.exe" +2
    Delete "$SMPROGRAMS\Dromíček.lnk"
  Call un.FailIfFilesLeft
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
  Delete "$INSTDIR\uninstall.exe"
  ; Started as a user starts it, the uninstaller copies itself to the temporary folder, starts
  ; the copy, which is this program, and ends; Windows removes no file of a running program, so
  ; its file goes once it has ended, which on a busy machine may be after this copy got here.
  ; Run in place (_?=), the uninstaller is that program and its file stays.
  ${If} $EXEFILE != "uninstall.exe"
    StrCpy $0 0
    ${DoWhile} ${FileExists} "$INSTDIR\uninstall.exe"
      ${IfThen} $0 >= 300 ${|} ${ExitDo} ${|}
      Sleep 100
      Delete "$INSTDIR\uninstall.exe"
      IntOp $0 $0 + 1
    ${Loop}
  ${EndIf}
  RMDir "$INSTDIR"
SectionEnd

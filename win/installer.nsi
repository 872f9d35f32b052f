; The Windows installer: Czech and English screens, a Start-menu shortcut, an uninstaller and an
; entry in "Apps & features". The build gives VERSION, YEAR, EXE, ROOT (the source tree), ICON
; and OUTFILE.
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
; The files' own times are left out, so that one commit always gives the same installer.
SetDateSave off
!include "MUI2.nsh"
!include "FileFunc.nsh"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Dromicek"

Name "Dromíček"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Dromíček"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
RequestExecutionLevel admin
BrandingText "Dromíček ${VERSION}"
VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=0 "ProductName" "Dromíček"
VIAddVersionKey /LANG=0 "CompanyName" "Dromíček developers"
VIAddVersionKey /LANG=0 "LegalCopyright" "Copyright © ${YEAR} Dromíček developers"
VIAddVersionKey /LANG=0 "FileDescription" "Dromíček installer"
VIAddVersionKey /LANG=0 "FileVersion" "${VERSION}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_FINISHPAGE_RUN "$INSTDIR\dromicek.exe"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Czech"
!insertmacro MUI_LANGUAGE "English"

Function .onInit
  SetRegView 64
  !insertmacro MUI_LANGDLL_DISPLAY
FunctionEnd

Function un.onInit
  SetRegView 64
  !insertmacro MUI_UNGETLANGUAGE
FunctionEnd

Section "Dromíček"
  SetOutPath "$INSTDIR"
  File "${EXE}"
  File /oname=LICENSE.txt "${ROOT}\LICENSE"
  File "${ROOT}\win\README.txt"
  SetOutPath "$INSTDIR\examples"
  File "${ROOT}\examples\*.txt"
  SetOutPath "$INSTDIR"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  SetShellVarContext all
  CreateShortCut "$SMPROGRAMS\Dromíček.lnk" "$INSTDIR\dromicek.exe"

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

Section "Uninstall"
  SetShellVarContext all
  Delete "$SMPROGRAMS\Dromíček.lnk"
  Delete "$INSTDIR\dromicek.exe"
  Delete "$INSTDIR\LICENSE.txt"
  Delete "$INSTDIR\README.txt"
  Delete "$INSTDIR\examples\*.txt"
  RMDir "$INSTDIR\examples"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd

; SPDX-License-Identifier: GPL-3.0-or-later
; Bytoman's installer for Windows, made with NSIS by scripts/build-windows:
; for the player alone (no administrator is asked for), a Start-menu entry
; and an uninstaller that Windows' "Apps" list knows.
;   makensis -DVERSION=1.1.0 -DFILES=folder -DOUT=setup.exe installer.nsi
; A 64-bit installer for a 64-bit program (and Wine without its 32-bit half runs it).
Target amd64-unicode
!include "MUI2.nsh"
!include "FileFunc.nsh"
!include "LogicLib.nsh"

!define KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Bytoman"
Name "Bytoman"
OutFile "${OUT}"
RequestExecutionLevel user
InstallDir "$LOCALAPPDATA\Programs\Bytoman"
InstallDirRegKey HKCU "${KEY}" "InstallLocation"
SetCompressor /SOLID lzma
; Sharp on a screen of more than 96 dots an inch.
ManifestDPIAware true
; The game's name where NSIS would put its own.
BrandingText "Bytoman ${VERSION}"
VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1033 "ProductName" "Bytoman"
VIAddVersionKey /LANG=1033 "FileDescription" "Bytoman installer"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "LegalCopyright" "GNU General Public License, version 3 or later"

!define MUI_ICON "${FILES}\bytoman.ico"
!define MUI_UNICON "${FILES}\bytoman.ico"
; Cancel asks first: a slip of the hand does not end it.
!define MUI_ABORTWARNING
!define MUI_UNABORTWARNING
; Started as from the Start menu: saved games in the Saved Games folder.
!define MUI_FINISHPAGE_RUN "$INSTDIR\bytoman.exe"
!define MUI_FINISHPAGE_RUN_PARAMETERS "--user-saves"
!insertmacro MUI_PAGE_LICENSE "${FILES}\LICENSE.txt"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!define MUI_UNCONFIRMPAGE_TEXT_TOP "$(KeepsTheGames)"
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "Russian"
LangString KeepsTheGames ${LANG_ENGLISH} "Bytoman will be removed from your computer. Your saved games and settings are yours: they stay where they are."
LangString KeepsTheGames ${LANG_RUSSIAN} "Байтоман будет удалён с компьютера. Сохранённые игры и настройки ваши: они останутся на месте."
LangString GameRuns ${LANG_ENGLISH} "Bytoman is running. Close the game, then choose Retry."
LangString GameRuns ${LANG_RUSSIAN} "Байтоман запущен. Закройте игру и нажмите «Повтор»."

; A running game holds its mark (a named mutex, Local\Bytoman-running):
; its files are then neither replaced nor removed. The player is asked to
; close it; a silent run exits with code 2 and changes nothing.
!macro RefuseWhileTheGameRuns
  look:
    System::Call 'kernel32::OpenMutexW(i 0x00100000, i 0, w "Local\Bytoman-running") p .r0'
    IntCmp $0 0 free
    System::Call 'kernel32::CloseHandle(p r0)'
    IfSilent 0 ask
    SetErrorLevel 2
    Quit
  ask:
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$(GameRuns)" IDRETRY look
    SetErrorLevel 2
    Quit
  free:
!macroend

Function .onInit
  !insertmacro RefuseWhileTheGameRuns
FunctionEnd

Function un.onInit
  !insertmacro RefuseWhileTheGameRuns
FunctionEnd

Section "Bytoman"
  SetShellVarContext current
  SetOutPath "$INSTDIR"
  ; A file that could not be put in place is no install: nothing is registered.
  ClearErrors
  File "${FILES}\bytoman.exe"
  File "${FILES}\README.txt"
  File "${FILES}\LICENSE.txt"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  ${If} ${Errors}
    SetErrorLevel 2
    Abort
  ${EndIf}
  ; A bare name typed in the game is saved where the player finds it,
  ; not in this hidden folder.
  CreateShortcut "$SMPROGRAMS\Bytoman.lnk" "$INSTDIR\bytoman.exe" "--user-saves"
  WriteRegStr HKCU "${KEY}" "DisplayName" "Bytoman"
  WriteRegStr HKCU "${KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${KEY}" "Publisher" "Bytoman developers"
  WriteRegStr HKCU "${KEY}" "DisplayIcon" "$INSTDIR\bytoman.exe"
  WriteRegStr HKCU "${KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  ; What the Apps list shows as its size, in KiB.
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  IntFmt $0 "0x%08X" $0
  WriteRegDWORD HKCU "${KEY}" "EstimatedSize" "$0"
  WriteRegDWORD HKCU "${KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${KEY}" "NoRepair" 1
SectionEnd

; The player's saved games (the Saved Games folder's Bytoman) and settings
; stay: they are the player's.
Section "Uninstall"
  SetShellVarContext current
  Delete "$SMPROGRAMS\Bytoman.lnk"
  Delete "$INSTDIR\bytoman.exe"
  Delete "$INSTDIR\README.txt"
  Delete "$INSTDIR\LICENSE.txt"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKCU "${KEY}"
SectionEnd

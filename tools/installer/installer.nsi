; The Windows installer of Periconf, built by tools/installer/make-installer:
;   makensis -DVERSION=<v> -DFILEVERSION=<a.b.c.d> -DLISTS=<folder> -DOUTFILE=<exe> installer.nsi
; LISTS holds install.nsh and uninstall.nsh, the file lists make-installer
; writes from the staged program folder, so the uninstaller removes exactly
; what was installed. The user's data in
; Documents is never touched.
; A 64-bit installer for a 64-bit program (and for Wine without its 32-bit half).
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel admin

!define PRODUCT "Tolvarin R480 Gaming Mouse"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Periconf"
!define RUN_KEY "Software\Microsoft\Windows\CurrentVersion\Run"

Name "${PRODUCT}"
OutFile "${OUTFILE}"
; The update check starts a downloaded installer only when its own file
; version is the version the server published.
VIProductVersion "${FILEVERSION}"
VIFileVersion "${FILEVERSION}"
VIAddVersionKey "ProductName" "${PRODUCT}"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "FileDescription" "${PRODUCT} installer"
VIAddVersionKey "LegalCopyright" "Copyright 2025 Tolvarin. All rights reserved."
InstallDir "$PROGRAMFILES64\Periconf"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Section "Install"
  SetShellVarContext all
  ; A running copy would keep its files; the quit request ends it (code 610).
  FindWindow $0 "" "${PRODUCT}"
  IntCmp $0 0 +3
  SendMessage $0 0x069B 610 0 /TIMEOUT=2000
  Sleep 500
  !include "${LISTS}\install.nsh"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortcut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\Periconf.exe"
  ; Start with Windows, for the user who installs; the settings page can remove it.
  WriteRegStr HKCU "${RUN_KEY}" "${PRODUCT}" '"$INSTDIR\Periconf.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  SetShellVarContext all
  FindWindow $0 "" "${PRODUCT}"
  IntCmp $0 0 +3
  SendMessage $0 0x069B 610 0 /TIMEOUT=2000
  Sleep 500
  ; Entries that point at the program go first, so nothing is left naming a
  ; folder that is gone; the folder's removal is the last step.
  Delete "$SMPROGRAMS\${PRODUCT}.lnk"
  DeleteRegValue HKCU "${RUN_KEY}" "${PRODUCT}"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
  !include "${LISTS}\uninstall.nsh"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
SectionEnd

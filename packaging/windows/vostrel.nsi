; The Windows installer: Vostrel under Program Files with its Start-menu
; entries and an uninstaller that takes all of it away again. makensis is
; given the files and the version by the build (packaging/windows/CMakeLists.txt):
;   VERSION, PROGRAM (vostrel.exe), SCAN (vostrel-scan.exe), SIMULATOR (the simulated GPIB-32.DLL),
;   BENCH (an example bench file), ADAPTER_BRIDGE (the GPIB-32.DLL for USB GPIB
;   adapters), OUTFILE (the installer to write).

Unicode true
Name "Vostrel"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES\Vostrel"
RequestExecutionLevel admin
SetCompressor /SOLID lzma

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Vostrel"
!define START_MENU "$SMPROGRAMS\Vostrel"
!define SIMULATED "$INSTDIR\Simulated bench"
!define ADAPTER "$INSTDIR\USB GPIB adapter"

VIProductVersion "${VERSION}.0"
VIAddVersionKey "ProductName" "Vostrel"
VIAddVersionKey "FileDescription" "Vostrel setup"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "LegalCopyright" "Vostrel maintainers"

Page components
Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Section
  SetShellVarContext all

  ; The program alone in its folder, so that its library search finds the
  ; driver that the board maker installed in the system folder.
  SetOutPath "$INSTDIR"
  File "/oname=vostrel.exe" "${PROGRAM}"
  ; The bench listed from a command line; its --driver sim finds the
  ; simulated bench's folder below.
  File "/oname=vostrel-scan.exe" "${SCAN}"

  ; The simulated bench in a folder of its own, beside a copy of the program:
  ; a program's own folder comes first in its search, so this copy binds the
  ; simulator while the one above never sees it.
  SetOutPath "${SIMULATED}"
  File "/oname=vostrel.exe" "${PROGRAM}"
  File "/oname=GPIB-32.DLL" "${SIMULATOR}"
  File "/oname=example.toml" "${BENCH}"

  SetOutPath "$INSTDIR"
  WriteUninstaller "$INSTDIR\Uninstall.exe"

  CreateDirectory "${START_MENU}"
  CreateShortcut "${START_MENU}\Vostrel.lnk" "$INSTDIR\vostrel.exe"
  CreateShortcut "${START_MENU}\Vostrel on the simulated bench.lnk" "${SIMULATED}\vostrel.exe"
  CreateShortcut "${START_MENU}\Uninstall Vostrel.lnk" "$INSTDIR\Uninstall.exe"

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Vostrel"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\vostrel.exe"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; Instruments behind USB GPIB adapters: a copy of the program beside the
; bridge, which finds the adapters on the COM ports the system lists, or uses
; the ports that VOSTREL_ADAPTER names.
Section "USB GPIB adapter"
  SetShellVarContext all
  SetOutPath "${ADAPTER}"
  File "/oname=vostrel.exe" "${PROGRAM}"
  File "/oname=GPIB-32.DLL" "${ADAPTER_BRIDGE}"
  SetOutPath "$INSTDIR"
  CreateDirectory "${START_MENU}"
  CreateShortcut "${START_MENU}\Vostrel with a USB GPIB adapter.lnk" "${ADAPTER}\vostrel.exe"
SectionEnd

; Takes away exactly what the installer put there; a folder that someone else
; has put files into stays, with those files.
Section "Uninstall"
  SetShellVarContext all

  Delete "${START_MENU}\Vostrel.lnk"
  Delete "${START_MENU}\Vostrel on the simulated bench.lnk"
  Delete "${START_MENU}\Uninstall Vostrel.lnk"
  Delete "${START_MENU}\Vostrel with a USB GPIB adapter.lnk"
  RMDir "${START_MENU}"

  Delete "${SIMULATED}\vostrel.exe"
  Delete "${SIMULATED}\GPIB-32.DLL"
  Delete "${SIMULATED}\example.toml"
  RMDir "${SIMULATED}"
  Delete "${ADAPTER}\vostrel.exe"
  Delete "${ADAPTER}\GPIB-32.DLL"
  RMDir "${ADAPTER}"
  Delete "$INSTDIR\vostrel.exe"
  Delete "$INSTDIR\vostrel-scan.exe"
  Delete "$INSTDIR\Uninstall.exe"
  RMDir "$INSTDIR"

  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd

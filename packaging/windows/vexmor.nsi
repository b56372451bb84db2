; The Windows installer: the VST3 bundle into the common VST3 folder that every Windows DAW scans, the standalone
; app with its documents into Program Files\Quillfen\Vexmor with a Start-menu shortcut, and an uninstaller
; registered in Add/Remove Programs. 64-bit Windows only; /S installs and uninstalls silently.
;
; scripts/package.sh defines: VERSION, OUTFILE, BUNDLE (the Vexmor.vst3 folder), APP (a folder holding what goes
; beside the app: Vexmor.exe, the icon, the documents), APP_FILES (an include of a "File" line per file of APP),
; APP_REMOVE (the same files as "Delete" lines), LICENSE (the licence shown) and SIZE_KB (the installed size).

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
ManifestDPIAware true
RequestExecutionLevel admin

!include MUI2.nsh
!include x64.nsh

!define PRODUCT "Vexmor"
!define PUBLISHER "Quillfen"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${PRODUCT}"
!define VST3_BUNDLE "$COMMONFILES64\VST3\${PRODUCT}.vst3"
!define PUBLISHER_FOLDER "$PROGRAMFILES64\${PUBLISHER}"
!define MENU_FOLDER "$SMPROGRAMS\${PRODUCT}"

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "${PUBLISHER_FOLDER}\${PRODUCT}"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "${PRODUCT} ${VERSION}"

VIProductVersion "${VERSION}.0"
VIAddVersionKey "ProductName" "${PRODUCT}"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "CompanyName" "${PUBLISHER}"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "FileDescription" "${PRODUCT} ${VERSION} setup"
VIAddVersionKey "LegalCopyright" "${PUBLISHER}, GNU General Public License version 3 or later"

!define MUI_ICON "${APP}\vexmor.ico"
!define MUI_UNICON "${APP}\vexmor.ico"
!define MUI_ABORTWARNING
; The GPL asks nothing of the person who installs the program: the licence page informs and goes on with Next.
!define MUI_LICENSEPAGE_TEXT_TOP "Free software: use it as you like; these terms apply when you pass it on."
!define MUI_LICENSEPAGE_BUTTON "$(^NextBtn)"
!define MUI_LICENSEPAGE_TEXT_BOTTOM "Click Next to continue."
; The folder chosen is the app's; the plug-in always goes where every DAW looks for it.
!define MUI_DIRECTORYPAGE_TEXT_TOP "Setup will install the ${PRODUCT} app into the following folder. The plug-in goes into $COMMONFILES64\VST3, where every DAW finds it."
; No "start the app now": it would run with the installer's administrator rights, and keep its settings there.
!define MUI_FINISHPAGE_TEXT "${PRODUCT} ${VERSION} is installed. Rescan plug-ins in your DAW and insert ${PRODUCT} by ${PUBLISHER} on an instrument track, or start the app from the Start menu."
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "${LICENSE}"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

Function .onInit
    ${IfNot} ${RunningX64}
        MessageBox MB_OK|MB_ICONSTOP "${PRODUCT} needs 64-bit Windows." /SD IDOK
        Abort
    ${EndIf}
    SetRegView 64
    SetShellVarContext all
FunctionEnd

Function un.onInit
    SetRegView 64
    SetShellVarContext all
FunctionEnd

Section "Install"
    ; An earlier version's bundle goes whole, so no file of it lingers beside the new one.
    RMDir /r "${VST3_BUNDLE}"
    SetOutPath "$COMMONFILES64\VST3"
    File /r "${BUNDLE}"

    SetOutPath "$INSTDIR"
    !include "${APP_FILES}"
    WriteUninstaller "$INSTDIR\uninstall.exe"

    CreateDirectory "${MENU_FOLDER}"
    CreateShortcut "${MENU_FOLDER}\${PRODUCT}.lnk" "$INSTDIR\${PRODUCT}.exe" "" "$INSTDIR\vexmor.ico"
    CreateShortcut "${MENU_FOLDER}\${PRODUCT} manual.lnk" "$INSTDIR\manual.html"

    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\vexmor.ico"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegStr HKLM "${UNINSTALL_KEY}" "URLInfoAbout" "https://quillfen.example.org"
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" ${SIZE_KB}
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
    RMDir /r "${VST3_BUNDLE}"

    ; The installed files one by one, never the folder whole: it may be one the user chose and filled.
    !include "${APP_REMOVE}"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    RMDir "${PUBLISHER_FOLDER}"

    Delete "${MENU_FOLDER}\${PRODUCT}.lnk"
    Delete "${MENU_FOLDER}\${PRODUCT} manual.lnk"
    RMDir "${MENU_FOLDER}"

    DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd

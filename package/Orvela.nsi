; Orvela's Windows installer: per user, no administrator prompt, in Korean.
; scripts/package builds it with makensis and these definitions:
;   VERSION       the program's version, e.g. 1.98 (project(VERSION) in CMakeLists.txt)
;   VERSION4      the same with four numbers, e.g. 1.98.0.0
;   STAGE         the folder holding the files to install
;   FILES         an include file with the macros InstallFiles and RemoveFiles
;   ICON          the program's icon
;   OUTFILE       the installer to write
;   TARGET        optional: NSIS's target, amd64-unicode unless given. Orvela.exe is a
;                 64-bit program, and so are its installer and uninstaller; the package
;                 suite builds an x86-unicode installer as the 32-bit releases were made,
;                 to update from one.

Unicode true
!ifndef TARGET
  !define TARGET amd64-unicode
!endif
Target ${TARGET}
!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh
!include nsDialogs.nsh
!include "${FILES}"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Orvela"
!define SETTINGS_KEY "Software\Lumivo"
!define PUBLISHER "Orvela 팀"
!define UNINSTALLER "uninstall.exe"
; The word list the program reads. A user may put a list of their own in its place; an
; update then keeps theirs where it is, so that it goes on showing (and the last word seen
; still counts in it), and puts the shipped list beside it under SHIPPED_LIST.
!define WORD_LIST "jap_dic_uni.txt"
!define SHIPPED_LIST "jap_dic_uni (기본 단어장).txt"
; What this installer put into the install folder of the word lists: one value a file, named
; as the file, holding its size and last-write time then. A file that differs is the user's.
!define PLACED_KEY "${UNINSTALL_KEY}\PlacedFiles"
; The same for the program's other files: the uninstaller deletes only those still as placed.
!define INSTALLED_KEY "${UNINSTALL_KEY}\InstalledFiles"
; While an install runs, an earlier version's file waits under its name and this suffix, so
; that a write that fails can put everything back as it was.
!define BACKUP ".orvela-update"
!define FOLDER_LINK "Orvela 폴더 열기.lnk"

Name "Orvela"
OutFile "${OUTFILE}"
; Under the user's own profile: nothing here needs administrator rights, and the program
; keeps its settings in HKEY_CURRENT_USER.
RequestExecutionLevel user
InstallDir "$LOCALAPPDATA\Programs\Orvela"
; An update goes where the earlier version went.
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
SetCompressor /SOLID lzma
ManifestDPIAware true
ManifestSupportedOS all
BrandingText "Orvela ${VERSION}"
ShowInstDetails nevershow
ShowUninstDetails nevershow
; A file that cannot be written ends the install (with a Retry/Cancel box when someone is
; there to answer it), and .onInstFailed puts back what the install had changed.
AllowSkipFiles off

VIProductVersion "${VERSION4}"
VIFileVersion "${VERSION4}"
VIAddVersionKey /LANG=1042 "ProductName" "Orvela"
VIAddVersionKey /LANG=1042 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1042 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1042 "FileDescription" "Orvela ${VERSION} 설치 프로그램"
VIAddVersionKey /LANG=1042 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=1042 "LegalCopyright" "Copyright © 2026 ${PUBLISHER}. MIT 라이선스."

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_UNABORTWARNING

Var StartWithWindows   ; ${BST_CHECKED} or ${BST_UNCHECKED}
Var StartWithWindowsBox
Var FinishNote         ; the finish page's last paragraph, when there is one
; What .onInstFailed needs to undo an install: how far it got ("" before it changed anything,
; "backup" while an earlier version's files move aside, "write" once they all have), what it
; could not write, and what was there before it.
Var Stage
Var Failed
Var MadeFolder
Var HadProgramLink
Var HadStartupLink
Var HadFolderLink
Var OldLocation
Var OldVersion
; The word list this install places ($PlacedList, with its identity), and the names
; RemovePlacedFiles is to leave alone once the install has succeeded.
Var PlacedList
Var PlacedIdentity
Var OwnList
Var KeepListA
Var KeepListB
Var KeptFiles          ; the uninstaller's list of the files it left in the folder

!define MUI_WELCOMEPAGE_TEXT "Orvela는 바탕화면 아래쪽에 선 캐릭터가 말풍선으로 일본어 한자 단어(한자, 읽는 법, 뜻)를 몇 초마다 하나씩 보여 주는 프로그램입니다.$\r$\n$\r$\n지금 사용하는 Windows 계정에만 설치되며 관리자 권한은 필요 없습니다.$\r$\n$\r$\n계속하려면 [다음]을 누르세요."
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
Page custom StartupPage StartupPageLeave
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_TEXT "Orvela를 설치했습니다. 시작 메뉴의 $\"Orvela$\"로 실행하고, $\"Orvela 폴더 열기$\"로 설치 폴더를 엽니다. 캐릭터나 말풍선을 오른쪽 클릭하면 메뉴가 열립니다.$\r$\n$\r$\n설치 폴더: $INSTDIR$FinishNote"
!define MUI_FINISHPAGE_TEXT_LARGE
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_TEXT "지금 Orvela 실행(&R)"
!define MUI_FINISHPAGE_RUN_FUNCTION StartOrvela
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "Korean"

; PROCESSENTRY32W as System::Call reads it, for the installer's own pointer size. In the
; 64-bit layout th32DefaultHeapID (a ULONG_PTR) is 8 bytes, aligned to 8, and the structure is
; 568 bytes; the 32-bit layout is 556 bytes with no padding. The padding is spelled out, so
; that the offsets do not depend on how System packs a structure. With the wrong layout the
; snapshot's names never match and a running Orvela goes unnoticed.
!if ${NSIS_PTR_SIZE} > 4
  !define PROCESS_ENTRY "i 568, i, i, i, p, i, i, i, i, i, &w260, i"
  !define PROCESS_ENTRY_READ "i, i, i .r4, i, p, i, i, i, i, i, &w260 .r5, i"
!else
  !define PROCESS_ENTRY "i 556, i, i, p, i, i, i, i, i, &w260"
  !define PROCESS_ENTRY_READ "i, i, i .r4, p, i, i, i, i, i, &w260 .r5"
!endif

; Sets $0 to 1 when an Orvela.exe started from $INSTDIR is running, else to 0. A copy started
; from elsewhere (an unzipped folder) holds none of these files and does not count; a process
; whose path cannot be read counts, to be safe.
!macro OrvelaRunningFunction prefix
Function ${prefix}OrvelaRunning
  Push $1
  Push $2
  Push $3
  Push $4
  Push $5
  StrCpy $0 0
  ; TH32CS_SNAPPROCESS
  System::Call 'kernel32::CreateToolhelp32Snapshot(i 2, i 0) p .r1'
  ${If} $1 P<> -1
    System::Call '*(${PROCESS_ENTRY}) p .r2'
    System::Call 'kernel32::Process32FirstW(p r1, p r2) i .r3'
    ${DoWhile} $3 <> 0
      System::Call '*$2(${PROCESS_ENTRY_READ})'
      ${If} $5 == "Orvela.exe"
        ; PROCESS_QUERY_LIMITED_INFORMATION
        System::Call 'kernel32::OpenProcess(i 0x1000, i 0, i r4) p .r4'
        StrCpy $5 ""
        ${If} $4 P<> 0
          System::Call 'kernel32::QueryFullProcessImageNameW(p r4, i 0, w .r5, *i ${NSIS_MAX_STRLEN}) i .r3'
          ${If} $3 = 0
            StrCpy $5 ""
          ${EndIf}
          System::Call 'kernel32::CloseHandle(p r4)'
        ${EndIf}
        ${If} $5 == ""
        ${OrIf} $5 == "$INSTDIR\Orvela.exe"
          StrCpy $0 1
          ${Break}
        ${EndIf}
      ${EndIf}
      System::Call 'kernel32::Process32NextW(p r1, p r2) i .r3'
    ${Loop}
    System::Free $2
    System::Call 'kernel32::CloseHandle(p r1)'
  ${EndIf}
  Pop $5
  Pop $4
  Pop $3
  Pop $2
  Pop $1
FunctionEnd

; A running Orvela holds its files open: ask the user to end it from its own menu, and
; stop rather than fail half-way on a file in use. A quiet run stops at once. The texts name
; no button: the buttons are Windows' own and speak the language of its display.
Function ${prefix}WaitForOrvelaToEnd
  ${Do}
    Call ${prefix}OrvelaRunning
    ${If} $0 = 0
      Return
    ${EndIf}
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "Orvela가 실행 중입니다.$\r$\n$\r$\n캐릭터나 말풍선을 오른쪽 클릭해서 메뉴의 $\"종료$\"를 눌러 Orvela를 끝낸 다음 다시 시도하세요." /SD IDCANCEL IDRETRY again
    Abort "Orvela가 실행 중이어서 중단했습니다."
    again:
  ${Loop}
FunctionEnd
!macroend
!insertmacro OrvelaRunningFunction ""
!insertmacro OrvelaRunningFunction "un."

!macro PlacedFilesFunctions prefix
; Replaces the path on the stack with what identifies the file as written: its size and
; last-write time ("" when there is no such file, "?" when it cannot be read, which matches
; no record and so counts as the user's).
Function ${prefix}FileIdentity
  Exch $0
  Push $1
  Push $2
  Push $3
  ClearErrors
  GetFileTime "$0" $1 $2
  ${If} ${Errors}
    ${If} ${FileExists} "$0"
      StrCpy $0 "?"
    ${Else}
      StrCpy $0 ""
    ${EndIf}
  ${Else}
    FileOpen $3 "$0" r
    ${If} ${Errors}
      StrCpy $0 "?"
    ${Else}
      FileSeek $3 0 END $0
      FileClose $3
      StrCpy $0 "$0 $1 $2"
    ${EndIf}
  ${EndIf}
  Pop $3
  Pop $2
  Pop $1
  Exch $0
FunctionEnd

; Deletes the word lists recorded as placed, except those named $R4 and $R5, where they are
; still as placed, and forgets them. One the user has changed since stays, and $0 is then 1.
Function ${prefix}RemovePlacedFiles
  Push $1
  Push $2
  Push $3
  Push $4
  StrCpy $0 0
  StrCpy $1 0
  ${Do}
    ClearErrors
    EnumRegValue $2 HKCU "${PLACED_KEY}" $1
    ${If} ${Errors}
    ${OrIf} $2 == ""
      ${Break}
    ${EndIf}
    ${If} $2 == $R4
    ${OrIf} $2 == $R5
      IntOp $1 $1 + 1
      ${Continue}
    ${EndIf}
    ReadRegStr $3 HKCU "${PLACED_KEY}" $2
    Push "$INSTDIR\$2"
    Call ${prefix}FileIdentity
    Pop $4
    ${If} $4 == $3
      Delete "$INSTDIR\$2"
    ${ElseIf} $4 != ""
      DetailPrint "바뀐 파일이어서 남겨 둠: $INSTDIR\$2"
      StrCpy $0 1
    ${EndIf}
    ; The values after it move up one; past one that will not go.
    ClearErrors
    DeleteRegValue HKCU "${PLACED_KEY}" $2
    ${If} ${Errors}
      IntOp $1 $1 + 1
    ${EndIf}
  ${Loop}
  Pop $4
  Pop $3
  Pop $2
  Pop $1
FunctionEnd
!macroend
!insertmacro PlacedFilesFunctions ""
!insertmacro PlacedFilesFunctions "un."

; Sets $R2 to 1 when $INSTDIR\$R1 may be written: there is no such file, or it is what this
; or an earlier installer put there ($R0: the identity of the list this installer ships).
Function IsFreeOrPlaced
  Push "$INSTDIR\$R1"
  Call FileIdentity
  Pop $R2
  ReadRegStr $R6 HKCU "${PLACED_KEY}" $R1
  ${If} $R2 == ""
  ${OrIf} $R2 == $R0
  ${OrIf} $R2 == $R6
    StrCpy $R2 1
  ${Else}
    StrCpy $R2 0
  ${EndIf}
FunctionEnd

; Moves $0 (a path) aside under its backup name when it is a file; sets $Failed when it cannot.
Function BackUp
  ${If} $Failed == ""
  ${AndIf} ${FileExists} "$0"
  ${AndIfNot} ${FileExists} "$0\*.*"
    Delete "$0${BACKUP}"
    ClearErrors
    Rename "$0" "$0${BACKUP}"
    ${If} ${Errors}
      StrCpy $Failed "$0"
    ${EndIf}
  ${EndIf}
FunctionEnd

; Undoes what the install did to $0: the earlier file back where it was, or, once the install
; had begun to write, no file at all where there was none.
Function PutBack
  ${If} ${FileExists} "$0${BACKUP}"
    Delete "$0"
    Rename "$0${BACKUP}" "$0"
  ${ElseIf} $Stage == "write"
  ${AndIfNot} ${FileExists} "$0\*.*"
    Delete "$0"
  ${EndIf}
FunctionEnd

!macro BackUpProgramFile name
  StrCpy $0 "$INSTDIR\${name}"
  Call BackUp
!macroend

!macro PlaceProgramFile name
  ; Named before the write: a write that fails ends the install from inside File.
  StrCpy $Failed "$INSTDIR\${name}"
  ClearErrors
  File "/oname=$INSTDIR\${name}" "${STAGE}\${name}"
  ${IfNot} ${Errors}
    StrCpy $Failed ""
  ${EndIf}
  ${If} $Failed != ""
    Abort "$(^ErrorCreating)$Failed"
  ${EndIf}
!macroend

!macro PutBackProgramFile name
  StrCpy $0 "$INSTDIR\${name}"
  Call PutBack
!macroend

!macro DiscardBackup name
  Delete "$INSTDIR\${name}${BACKUP}"
!macroend

!macro RecordProgramFile name
  Push "$INSTDIR\${name}"
  Call FileIdentity
  Pop $0
  WriteRegStr HKCU "${INSTALLED_KEY}" "${name}" $0
!macroend

; Writes the shipped word list as $INSTDIR\$R1; its record waits for CommitInstall.
Function PlaceWordList
  StrCpy $0 "$INSTDIR\$R1"
  Call BackUp
  ${If} $Failed != ""
    Abort "$(^ErrorCreating)$Failed"
  ${EndIf}
  StrCpy $PlacedList $R1
  StrCpy $Failed "$INSTDIR\$R1"
  ClearErrors
  File "/oname=$INSTDIR\$R1" "${STAGE}\${WORD_LIST}"
  ${If} ${Errors}
    Abort "$(^ErrorCreating)$Failed"
  ${EndIf}
  StrCpy $Failed ""
  Push "$INSTDIR\$R1"
  Call FileIdentity
  Pop $PlacedIdentity
FunctionEnd

; Installs the word list without losing one of the user's own (see WORD_LIST).
Function InstallWordList
  ; File keeps the shipped file's time, so a copy identifies the list this installer ships.
  InitPluginsDir
  File "/oname=$PLUGINSDIR\${WORD_LIST}" "${STAGE}\${WORD_LIST}"
  Push "$PLUGINSDIR\${WORD_LIST}"
  Call FileIdentity
  Pop $R0
  Delete "$PLUGINSDIR\${WORD_LIST}"

  StrCpy $R1 "${WORD_LIST}"
  Call IsFreeOrPlaced
  ${If} $R2 = 1
    Call PlaceWordList
    StrCpy $OwnList 0
    StrCpy $KeepListA "${WORD_LIST}"
    StrCpy $KeepListB "${WORD_LIST}"
  ${Else}
    StrCpy $OwnList 1
    ; Beside it, under a name holding no file of the user's: the one an earlier update used,
    ; or the next free number.
    StrCpy $R1 "${SHIPPED_LIST}"
    StrCpy $R3 2
    ${Do}
      Call IsFreeOrPlaced
      ${If} $R2 = 1
        ${Break}
      ${EndIf}
      StrCpy $R1 "jap_dic_uni (기본 단어장 $R3).txt"
      IntOp $R3 $R3 + 1
    ${Loop}
    Call PlaceWordList
    StrCpy $KeepListA ""
    StrCpy $KeepListB $R1
    DetailPrint "직접 넣은 단어장이어서 그대로 둠: $INSTDIR\${WORD_LIST}"
    DetailPrint "이번 판의 기본 단어장: $INSTDIR\$R1"
    StrCpy $FinishNote "$\r$\n$\r$\n직접 넣은 ${WORD_LIST}는 그대로 두고, 새 기본 단어장은 $\"$R1$\"로 넣었습니다."
    MessageBox MB_OK|MB_ICONINFORMATION "설치 폴더의 ${WORD_LIST}는 직접 넣은 단어장이어서 바꾸지 않았습니다. Orvela는 앞으로도 이 단어장을 보여 줍니다.$\r$\n$\r$\n이번 판의 기본 단어장은 같은 폴더에 $\"$R1$\"로 넣었습니다. 기본 단어장을 쓰려면 ${WORD_LIST}를 다른 이름으로 바꿔 두고 이 파일의 이름을 ${WORD_LIST}로 바꾼 다음 Orvela를 다시 실행하세요.$\r$\n$\r$\n설치 폴더: $INSTDIR" /SD IDOK
  ${EndIf}
FunctionEnd

; The uninstall entry for the program in folder $0 at version $1 (앱 및 기능).
Function WriteEntry
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Orvela"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "$1"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$0\Orvela.exe,0"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$0"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$0\${UNINSTALLER}"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$0\${UNINSTALLER}" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
FunctionEnd

!macro CreateProgramLink path
  CreateShortcut "${path}" "$INSTDIR\Orvela.exe" "" "$INSTDIR\Orvela.exe" 0 \
      SW_SHOWNORMAL "" "바탕화면에서 익히는 일본어 한자"
!macroend

; Everything was written: the records follow, the earlier version's files go, and so do the
; shipped lists an earlier update put beside the user's that are not needed now.
Function CommitInstall
  ${If} $OwnList = 1
    ; The user's own: not ours to remove either.
    DeleteRegValue HKCU "${PLACED_KEY}" "${WORD_LIST}"
  ${EndIf}
  WriteRegStr HKCU "${PLACED_KEY}" $PlacedList $PlacedIdentity
  !insertmacro ForEachProgramFile RecordProgramFile
  !insertmacro ForEachProgramFile DiscardBackup
  !insertmacro DiscardBackup "${UNINSTALLER}"
  !insertmacro DiscardBackup "$PlacedList"
  ${If} $StartWithWindows <> ${BST_CHECKED}
    Delete "$SMSTARTUP\Orvela.lnk"
  ${EndIf}
  StrCpy $R4 $KeepListA
  StrCpy $R5 $KeepListB
  Call RemovePlacedFiles
  ; Measured once the earlier version's files are gone.
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
  StrCpy $Stage ""
FunctionEnd

Function .onInit
  StrCpy $FinishNote ""
  ; NSIS drops a folder given with /D= that it finds no way to (one below a file, say) for
  ; the default folder, without a word, and takes /D= off $CMDLINE. The install is to go where
  ; it was told, or fail and say so: the folder is read from the process's own command line,
  ; where /D= comes last and takes the rest.
  System::Call 'kernel32::GetCommandLineW() w .r0'
  StrLen $2 $0
  StrCpy $1 0
  ${Do}
    ${If} $1 >= $2
      ${Break}
    ${EndIf}
    StrCpy $3 $0 4 $1
    ${If} $3 == " /D="
      IntOp $1 $1 + 4
      StrCpy $3 $0 "" $1
      ${If} $3 != ""
        StrCpy $INSTDIR $3
      ${EndIf}
      ${Break}
    ${EndIf}
    IntOp $1 $1 + 1
  ${Loop}
  ReadRegStr $OldLocation HKCU "${UNINSTALL_KEY}" "InstallLocation"
  ReadRegStr $OldVersion HKCU "${UNINSTALL_KEY}" "DisplayVersion"
  ; An update offers what the user chose last time; releases that kept no record of it tell
  ; by their Startup shortcut.
  StrCpy $StartWithWindows ${BST_CHECKED}
  ${If} $OldLocation != ""
    ClearErrors
    ReadRegDWORD $0 HKCU "${UNINSTALL_KEY}" "StartWithWindows"
    ${If} ${Errors}
      ${IfNot} ${FileExists} "$SMSTARTUP\Orvela.lnk"
        StrCpy $StartWithWindows ${BST_UNCHECKED}
      ${EndIf}
    ${ElseIf} $0 = 0
      StrCpy $StartWithWindows ${BST_UNCHECKED}
    ${EndIf}
  ${EndIf}
FunctionEnd

; The install stopped: Orvela was running (nothing changed yet), or a write failed. Everything
; it changed goes back as it was, and the user is told.
Function .onInstFailed
  ${If} $Stage == ""
    Return
  ${EndIf}
  !insertmacro ForEachProgramFile PutBackProgramFile
  StrCpy $0 "$INSTDIR\${UNINSTALLER}"
  Call PutBack
  ${If} $PlacedList != ""
    StrCpy $0 "$INSTDIR\$PlacedList"
    Call PutBack
  ${EndIf}
  ${If} $HadProgramLink = 0
    Delete "$SMPROGRAMS\Orvela.lnk"
  ${EndIf}
  ${If} $HadStartupLink = 0
    Delete "$SMSTARTUP\Orvela.lnk"
  ${EndIf}
  ${If} $HadFolderLink = 0
    Delete "$SMPROGRAMS\${FOLDER_LINK}"
  ${EndIf}
  ${If} $OldLocation == ""
    DeleteRegKey HKCU "${UNINSTALL_KEY}"
  ${Else}
    StrCpy $0 $OldLocation
    StrCpy $1 $OldVersion
    Call WriteEntry
  ${EndIf}
  ${If} $MadeFolder = 1
    RMDir "$INSTDIR"
  ${EndIf}
  ${If} $Failed == ""
    StrCpy $Failed "$INSTDIR"
  ${EndIf}
  MessageBox MB_OK|MB_ICONSTOP "Orvela를 설치하지 못했습니다. 다음 파일이나 폴더에 쓸 수 없었습니다.$\r$\n$\r$\n$Failed$\r$\n$\r$\n설치하면서 바꾼 것은 모두 처음대로 되돌렸습니다. 디스크에 빈 공간이 있는지, 그 폴더에 쓸 수 있는지 확인하고 다시 설치하거나 다른 폴더를 고르세요." /SD IDOK
FunctionEnd

Function StartupPage
  !insertmacro MUI_HEADER_TEXT "추가 설정" "Orvela를 언제 실행할지 고르세요."
  nsDialogs::Create 1018
  Pop $0
  ${If} $0 == error
    Abort
  ${EndIf}
  ${NSD_CreateCheckbox} 0 0 100% 12u "Windows를 시작할 때 Orvela 실행"
  Pop $StartWithWindowsBox
  ${NSD_SetState} $StartWithWindowsBox $StartWithWindows
  ${NSD_CreateLabel} 0 20u 100% 36u "켜 두면 Windows에 로그인할 때마다 Orvela가 저절로 실행됩니다. 나중에 바꾸려면 설치 프로그램을 다시 실행해서 이 칸을 켜거나 끄세요. 설정과 단어장은 그대로 남습니다."
  Pop $0
  ; The page's one choice takes the keyboard: the space bar turns it on or off.
  ${NSD_SetFocus} $StartWithWindowsBox
  nsDialogs::Show
FunctionEnd

Function StartupPageLeave
  ${NSD_GetState} $StartWithWindowsBox $StartWithWindows
FunctionEnd

; The program opens its word list and pictures by name in its working folder.
Function StartOrvela
  SetOutPath "$INSTDIR"
  Exec '"$INSTDIR\Orvela.exe"'
FunctionEnd

Section "Orvela" SecMain
  SectionIn RO
  Call WaitForOrvelaToEnd
  StrCpy $Failed ""
  StrCpy $PlacedList ""
  StrCpy $MadeFolder 0
  ${IfNot} ${FileExists} "$INSTDIR\*.*"
    StrCpy $MadeFolder 1
  ${EndIf}
  StrCpy $HadProgramLink 0
  StrCpy $HadStartupLink 0
  StrCpy $HadFolderLink 0
  ${IfThen} ${FileExists} "$SMPROGRAMS\Orvela.lnk" ${|} StrCpy $HadProgramLink 1 ${|}
  ${IfThen} ${FileExists} "$SMSTARTUP\Orvela.lnk" ${|} StrCpy $HadStartupLink 1 ${|}
  ${IfThen} ${FileExists} "$SMPROGRAMS\${FOLDER_LINK}" ${|} StrCpy $HadFolderLink 1 ${|}
  StrCpy $Stage "backup"

  ClearErrors
  CreateDirectory "$INSTDIR"
  ${If} ${Errors}
  ${OrIfNot} ${FileExists} "$INSTDIR\*.*"
    StrCpy $Failed "$INSTDIR"
    Abort "$(^ErrorCreating)$Failed"
  ${EndIf}
  SetOutPath "$INSTDIR"
  ; An earlier version's files move aside first; its settings under HKCU\${SETTINGS_KEY} stay.
  !insertmacro ForEachProgramFile BackUpProgramFile
  StrCpy $0 "$INSTDIR\${UNINSTALLER}"
  Call BackUp
  ${If} $Failed != ""
    Abort "$(^ErrorCreating)$Failed"
  ${EndIf}

  StrCpy $Stage "write"
  SetOverwrite on
  !insertmacro ForEachProgramFile PlaceProgramFile
  Call InstallWordList
  StrCpy $Failed "$INSTDIR\${UNINSTALLER}"
  ClearErrors
  WriteUninstaller "$INSTDIR\${UNINSTALLER}"
  ${If} ${Errors}
    Abort "$(^ErrorCreating)$Failed"
  ${EndIf}

  ; Each shortcut starts the program in the install folder ($OUTDIR), where its files are.
  ClearErrors
  StrCpy $Failed "$SMPROGRAMS\Orvela.lnk"
  !insertmacro CreateProgramLink "$SMPROGRAMS\Orvela.lnk"
  CreateShortcut "$SMPROGRAMS\${FOLDER_LINK}" "$INSTDIR" "" "" 0 SW_SHOWNORMAL "" \
      "Orvela가 설치된 폴더(직접 만든 단어장을 넣는 곳)"
  ${If} $StartWithWindows = ${BST_CHECKED}
    !insertmacro CreateProgramLink "$SMSTARTUP\Orvela.lnk"
  ${EndIf}
  ${If} ${Errors}
    Abort "$(^ErrorCreating)$Failed"
  ${EndIf}

  ClearErrors
  StrCpy $0 "$INSTDIR"
  StrCpy $1 "${VERSION}"
  Call WriteEntry
  ${If} $StartWithWindows = ${BST_CHECKED}
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "StartWithWindows" 1
  ${Else}
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "StartWithWindows" 0
  ${EndIf}
  ${If} ${Errors}
    StrCpy $Failed "HKEY_CURRENT_USER\${UNINSTALL_KEY}"
    Abort "$(^ErrorCreating)$Failed"
  ${EndIf}
  Call CommitInstall
SectionEnd

; Deletes a file the installer placed while it is as placed; one the user has changed stays.
!macro RemoveProgramFile name
  ReadRegStr $3 HKCU "${INSTALLED_KEY}" "${name}"
  Push "$INSTDIR\${name}"
  Call un.FileIdentity
  Pop $4
  ${If} $3 == ""
  ${OrIf} $4 == $3
    ; A record missing is a file placed by a release that kept none: it goes, as it did then.
    Delete "$INSTDIR\${name}"
  ${ElseIf} $4 != ""
    DetailPrint "바뀐 파일이어서 남겨 둠: $INSTDIR\${name}"
  ${EndIf}
!macroend

Section "Uninstall"
  Call un.WaitForOrvelaToEnd
  !insertmacro ForEachProgramFile RemoveProgramFile
  ; The word lists this installer put there; one of the user's own stays.
  StrCpy $R4 ""
  StrCpy $R5 ""
  Call un.RemovePlacedFiles
  ${If} ${FileExists} "$INSTDIR\${WORD_LIST}"
    DetailPrint "직접 넣은 단어장이어서 남겨 둠: $INSTDIR\${WORD_LIST}"
  ${EndIf}
  Delete "$INSTDIR\${UNINSTALLER}"
  ; Only if empty: a file of the user's own kept there stays, and so does its folder.
  RMDir "$INSTDIR"
  Delete "$SMPROGRAMS\Orvela.lnk"
  Delete "$SMPROGRAMS\${FOLDER_LINK}"
  Delete "$SMSTARTUP\Orvela.lnk"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
  ; What is left in the folder is the user's: named, so that they know what stayed and why.
  StrCpy $KeptFiles ""
  FindFirst $0 $1 "$INSTDIR\*.*"
  ${DoWhile} $1 != ""
    ${If} $1 != "."
    ${AndIf} $1 != ".."
    ${AndIf} $1 != "${UNINSTALLER}"
      StrCpy $KeptFiles "$KeptFiles$\r$\n    $1"
    ${EndIf}
    FindNext $0 $1
  ${Loop}
  FindClose $0
  ${If} $KeptFiles != ""
    MessageBox MB_OK|MB_ICONINFORMATION "Orvela를 제거했습니다. 설치 폴더의 다음 파일은 직접 넣거나 고친 것이어서 지우지 않고 남겨 두었습니다.$\r$\n$KeptFiles$\r$\n$\r$\n폴더: $INSTDIR$\r$\n$\r$\n필요 없으면 이 폴더를 직접 지우세요." /SD IDOK
  ${EndIf}

  ; The settings stay unless the user says otherwise; a quiet uninstall keeps them.
  MessageBox MB_YESNO|MB_ICONQUESTION|MB_DEFBUTTON2 "Orvela의 설정(창 위치, 난이도, 단어 간격, 마지막으로 본 단어)도 지울까요?$\r$\n$\r$\n남겨 두면 다시 설치했을 때 그대로 이어집니다." /SD IDNO IDNO keep
  DeleteRegKey HKCU "${SETTINGS_KEY}"
  keep:
SectionEnd

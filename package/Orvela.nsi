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
;
; DLLs: NSIS's stub limits the DLL search to the system folder itself (SetDefaultDllDirectories
; where Windows has it, and the system DLLs it needs loaded by full path first), and its
; plug-ins (System, nsDialogs) are unpacked into $PLUGINSDIR and loaded from there by full
; path: no DLL lying beside setup.exe or uninstall.exe is loaded. The package suite plants
; some there to see it.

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
; A shipped file the user changed stays; this version's file goes beside it under a name that
; says so (BesideName), recorded here as the word lists are, and removed once it is not needed.
!define BESIDE_KEY "${UNINSTALL_KEY}\NewBeside"
; While an install runs, an earlier version's file waits under its name and this suffix, so
; that a write that fails can put everything back as it was.
!define BACKUP ".orvela-update"
; The longest name the installer writes in the install folder, with room to spare: a file
; beside a changed one ("jap_dic_katakana (Orvela 1.98 새 판 2).txt", 40) or a backup
; ("uninstall.exe.orvela-update"). A program path must stay under MAX_PATH (260 with its
; NUL) for Windows to start it, and the program opens its files by such paths.
!define LONGEST_NAME 48
!define MAX_FOLDER_LENGTH 210  ; 259 - 1 - LONGEST_NAME
!define FOLDER_LINK "Orvela 폴더 열기.lnk"

Name "Orvela"
OutFile "${OUTFILE}"
; A signed release (scripts/package --sign): the uninstaller is signed as it is made, before
; it goes into the installer, so that the uninstall.exe written on the user's disk carries
; the signature; then the installer itself.
!ifdef SIGN
  !uninstfinalize '"${SIGN}" "%1"' = 0
  !finalize '"${SIGN}" "%1"' = 0
!endif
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
Var MadeFolder         ; the outermost folder the install made, "" when it made none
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
; Shipped files the user changed, kept this time, and this version's files written beside
; them, each list as |name|name|; and what the end of the install tells about them.
Var ChangedKept
Var BesideWritten
Var ChangedNote
Var ListNote           ; what the end of the install tells about the user's own word list

!define MUI_WELCOMEPAGE_TEXT "Orvela는 바탕화면 아래쪽에 선 캐릭터가 말풍선으로 일본어 한자 단어(한자, 읽는 법, 뜻)를 몇 초마다 하나씩 보여 주는 프로그램입니다.$\r$\n$\r$\n지금 사용하는 Windows 계정에만 설치되며 관리자 권한은 필요 없습니다.$\r$\n$\r$\n계속하려면 [다음]을 누르세요."
!insertmacro MUI_PAGE_WELCOME
!define MUI_PAGE_CUSTOMFUNCTION_LEAVE DirectoryPageLeave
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
    ${If} ${Silent}
      StrCpy $0 "Orvela가 실행 중이어서 중단했습니다. 메뉴의 $\"종료$\"로 Orvela를 끝낸 다음 다시 시도하세요."
      Call ${prefix}SayProblem
    ${EndIf}
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "Orvela가 실행 중입니다.$\r$\n$\r$\n캐릭터나 말풍선을 오른쪽 클릭해서 메뉴의 $\"종료$\"를 눌러 Orvela를 끝낸 다음 다시 시도하세요." /SD IDCANCEL IDRETRY again
    Abort "Orvela가 실행 중이어서 중단했습니다."
    again:
  ${Loop}
FunctionEnd
!macroend
!insertmacro OrvelaRunningFunction ""
!insertmacro OrvelaRunningFunction "un."

!macro SayFunction name icon
; Tells the user $0 in a message box; a quiet run, which shows nothing, writes it to its
; standard output instead (UTF-8, ending in CR LF), for the script or the package manager
; that started it.
Function ${name}
  ${If} ${Silent}
    Push $2
    Push $3
    Push $4
    Push $5
    StrCpy $2 "$0$\r$\n"
    System::Call 'kernel32::GetStdHandle(i -11) p .r3'
    ${If} $3 P= 0
    ${OrIf} $3 P= -1
      ; Started from a console without redirection: that console.
      System::Call 'kernel32::AttachConsole(i -1) i'
      System::Call 'kernel32::GetStdHandle(i -11) p .r3'
    ${EndIf}
    ${If} $3 P<> 0
    ${AndIf} $3 P<> -1
      System::Call 'kernel32::WideCharToMultiByte(i 65001, i 0, w r2, i -1, p 0, i 0, p 0, p 0) i .r4'
      ${If} $4 > 1
        System::Alloc $4
        Pop $5
        System::Call 'kernel32::WideCharToMultiByte(i 65001, i 0, w r2, i -1, p r5, i r4, p 0, p 0) i .r4'
        IntOp $4 $4 - 1
        System::Call 'kernel32::WriteFile(p r3, p r5, i r4, *i 0, p 0) i'
        System::Free $5
      ${EndIf}
    ${EndIf}
    Pop $5
    Pop $4
    Pop $3
    Pop $2
  ${Else}
    MessageBox MB_OK|${icon} "$0"
  ${EndIf}
FunctionEnd
!macroend
!insertmacro SayFunction SayProblem MB_ICONSTOP
!insertmacro SayFunction SayNote MB_ICONINFORMATION
!insertmacro SayFunction un.SayProblem MB_ICONSTOP
!insertmacro SayFunction un.SayNote MB_ICONINFORMATION

; Sets $0 to the folder $0 as Windows names it: "C:\Orv\." and "C:\Orv\" are "C:\Orv", so that
; every check and every record sees one folder. Left as it is when Windows cannot say.
Function FullFolder
  Push $1
  Push $2
  System::Call 'kernel32::GetFullPathNameW(w r0, i ${NSIS_MAX_STRLEN}, w .r1, p 0) i .r2'
  ${If} $2 > 0
  ${AndIf} $2 < ${NSIS_MAX_STRLEN}
    StrCpy $0 $1
  ${EndIf}
  ; A trailing backslash, but for a drive's root ("C:\").
  StrLen $2 $0
  ${If} $2 > 3
    StrCpy $1 $0 1 -1
    ${If} $1 == "\"
      StrCpy $0 $0 -1
    ${EndIf}
  ${EndIf}
  Pop $2
  Pop $1
FunctionEnd

; Sets $1 to why the install folder $INSTDIR cannot be used, or "" when it can: it must be a
; full path, and short enough that every file the install writes there can be started and
; opened by its path. The folder itself is not in the text: a long one without a blank would
; stretch a message box past the screen (the folder page shows it; a quiet install adds it
; on a line of its own).
Function FolderProblem
  Push $2
  StrCpy $1 ""
  StrCpy $2 $INSTDIR 2 1
  ${If} $2 != ":\"
    StrCpy $2 $INSTDIR 2
    ${If} $2 != "\\"
      StrCpy $1 "설치 폴더는 $\"C:\폴더$\"처럼 드라이브부터 적은 전체 경로여야 합니다."
    ${EndIf}
  ${EndIf}
  StrLen $2 $INSTDIR
  ${If} $1 == ""
  ${AndIf} $2 > ${MAX_FOLDER_LENGTH}
    StrCpy $1 "설치 폴더의 경로가 너무 깁니다($2자). Windows가 그 안의 프로그램을 실행할 수 있도록 ${MAX_FOLDER_LENGTH}자 이하의 폴더를 고르세요."
  ${EndIf}
  Pop $2
FunctionEnd

; Reads the record of the file NAME under KEY into VAR, in NormalIdentity's form.
!macro ReadRecord prefix var key name
  ReadRegStr ${var} HKCU "${key}" "${name}"
  Push ${var}
  Call ${prefix}NormalIdentity
  Pop ${var}
!macroend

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
      Push $0
      Call ${prefix}NormalIdentity
      Pop $0
    ${EndIf}
  ${EndIf}
  Pop $3
  Pop $2
  Pop $1
  Exch $0
FunctionEnd

; Replaces the identity on the stack ("size high low", as FileIdentity gives it or a record
; holds it) with the one form every installer writes: the time's halves unsigned. A 32-bit
; installer reads a half of 2^31 or more as a negative number, a 64-bit one does not; without
; this, a 64-bit update would take every file a 32-bit release placed for one the user changed.
Function ${prefix}NormalIdentity
  Exch $0
  Push $1
  Push $2
  Push $3
  Push $4
  Push $5
  ; At the first and the last blank: "" and "?" have none and stay as they are.
  StrLen $1 $0
  StrCpy $2 0
  StrCpy $3 -1
  StrCpy $4 -1
  ${DoWhile} $2 < $1
    StrCpy $5 $0 1 $2
    ${If} $5 == " "
      ${IfThen} $3 < 0 ${|} StrCpy $3 $2 ${|}
      StrCpy $4 $2
    ${EndIf}
    IntOp $2 $2 + 1
  ${Loop}
  ${If} $3 >= 0
  ${AndIf} $4 > $3
    StrCpy $1 $0 $3
    IntOp $3 $3 + 1
    IntOp $2 $4 - $3
    StrCpy $2 $0 $2 $3
    IntOp $4 $4 + 1
    StrCpy $3 $0 "" $4
    IntOp $2 $2 & 0xFFFFFFFF
    IntFmt $2 "%u" $2
    IntOp $3 $3 & 0xFFFFFFFF
    IntFmt $3 "%u" $3
    StrCpy $0 "$1 $2 $3"
  ${EndIf}
  Pop $5
  Pop $4
  Pop $3
  Pop $2
  Pop $1
  Exch $0
FunctionEnd

; Sets $R9 to 1 when the list $R7 (|name|name|) holds the name $R8, else to 0.
Function ${prefix}ListHas
  Push $0
  Push $1
  Push $2
  Push $3
  Push $4
  StrCpy $0 "|$R8|"
  StrLen $1 $0
  StrLen $4 $R7
  StrCpy $R9 0
  StrCpy $2 0
  ${DoWhile} $2 < $4
    StrCpy $3 $R7 $1 $2
    ${If} $3 == $0
      StrCpy $R9 1
      ${Break}
    ${EndIf}
    IntOp $2 $2 + 1
  ${Loop}
  Pop $4
  Pop $3
  Pop $2
  Pop $1
  Pop $0
FunctionEnd

; Deletes the files recorded under the key $R3 (below the uninstall entry's), except those
; named $R4 and $R5 or in the list $R7, where they are still as placed, and forgets them.
; One the user has changed since stays, and $0 is then 1.
Function ${prefix}RemovePlacedFiles
  Push $1
  Push $2
  Push $3
  Push $4
  StrCpy $0 0
  StrCpy $1 0
  ${Do}
    ClearErrors
    EnumRegValue $2 HKCU $R3 $1
    ${If} ${Errors}
    ${OrIf} $2 == ""
      ${Break}
    ${EndIf}
    StrCpy $R8 $2
    Call ${prefix}ListHas
    ${If} $2 == $R4
    ${OrIf} $2 == $R5
    ${OrIf} $R9 = 1
      IntOp $1 $1 + 1
      ${Continue}
    ${EndIf}
    !insertmacro ReadRecord "${prefix}" $3 $R3 $2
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
    DeleteRegValue HKCU $R3 $2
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
  !insertmacro ReadRecord "" $R6 "${PLACED_KEY}" $R1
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

; Takes the first name off the list $R7 (|name|name|) into $R8; "" when it is empty.
Function FirstOfList
  Push $0
  Push $1
  StrCpy $R8 ""
  StrCpy $R7 $R7 "" 1
  StrCpy $0 0
  ${Do}
    StrCpy $1 $R7 1 $0
    ${If} $1 == ""
      StrCpy $R7 "|"
      ${Break}
    ${EndIf}
    ${If} $1 == "|"
      StrCpy $R8 $R7 $0
      StrCpy $R7 $R7 "" $0
      ${Break}
    ${EndIf}
    IntOp $0 $0 + 1
  ${Loop}
  Pop $1
  Pop $0
FunctionEnd

; Sets $R2 to 1 when the shipped file $INSTDIR\$R1 is there and is not as this or an earlier
; installer placed it: the user changed it, and an update keeps it. The programs themselves
; are always replaced: they are the update.
Function IsChangedByUser
  StrCpy $R2 0
  StrCpy $R6 $R1 4 -4
  ${If} $R6 == ".exe"
    Return
  ${EndIf}
  !insertmacro ReadRecord "" $R6 "${INSTALLED_KEY}" $R1
  ${If} $R6 == ""
    ; No record: a release that kept none placed it, and it is replaced as it was then.
    Return
  ${EndIf}
  ; A folder in the file's place is nothing of the user's to keep: the write fails on it.
  ${If} ${FileExists} "$INSTDIR\$R1\*.*"
    Return
  ${EndIf}
  Push "$INSTDIR\$R1"
  Call FileIdentity
  Pop $R3
  ${If} $R3 != ""
  ${AndIf} $R3 != $R6
    StrCpy $R2 1
  ${EndIf}
FunctionEnd

; Sets $R3 to the name this version's $R1 takes beside the user's changed one: "읽어보기.txt"
; goes in as "읽어보기 (Orvela ${VERSION} 새 판).txt", numbered on when that name holds a file
; that is not the installer's own as placed.
Function BesideName
  Push $0
  Push $1
  Push $2
  ; The stem and the extension, at the last dot.
  StrLen $0 $R1
  StrCpy $1 ""
  ${DoWhile} $0 > 0
    IntOp $0 $0 - 1
    StrCpy $2 $R1 1 $0
    ${If} $2 == "."
      StrCpy $1 $R1 "" $0
      StrCpy $2 $R1 $0
      ${Break}
    ${EndIf}
  ${Loop}
  ${If} $1 == ""
    StrCpy $2 $R1
  ${EndIf}
  StrCpy $R3 "$2 (Orvela ${VERSION} 새 판)$1"
  StrCpy $0 2
  ${Do}
    Push "$INSTDIR\$R3"
    Call FileIdentity
    Pop $R6
    !insertmacro ReadRecord "" $R2 "${BESIDE_KEY}" $R3
    ${If} $R6 == ""
    ${OrIf} $R6 == $R2
      ${Break}
    ${EndIf}
    StrCpy $R3 "$2 (Orvela ${VERSION} 새 판 $0)$1"
    IntOp $0 $0 + 1
  ${Loop}
  Pop $2
  Pop $1
  Pop $0
FunctionEnd

; Sets $R2 to 1 when the install keeps the user's changed $R1.
Function IsKept
  StrCpy $R7 $ChangedKept
  StrCpy $R8 $R1
  Call ListHas
  StrCpy $R2 $R9
FunctionEnd

!macro BackUpProgramFile name
  StrCpy $R1 "${name}"
  Call IsChangedByUser
  ${If} $R2 = 1
    StrCpy $ChangedKept "$ChangedKept${name}|"
  ${Else}
    StrCpy $0 "$INSTDIR\${name}"
    Call BackUp
  ${EndIf}
!macroend

!macro PlaceProgramFile name
  StrCpy $R1 "${name}"
  Call IsKept
  ${If} $R2 = 1
    Call BesideName
    StrCpy $BesideWritten "$BesideWritten$R3|"
    StrCpy $ChangedNote "$ChangedNote$\r$\n    ${name} → $R3"
    DetailPrint "직접 고친 파일이어서 그대로 둠: $INSTDIR\${name}"
    DetailPrint "이번 판의 파일: $INSTDIR\$R3"
  ${Else}
    StrCpy $R3 "${name}"
  ${EndIf}
  ; Named before the write: a write that fails ends the install from inside File.
  StrCpy $Failed "$INSTDIR\$R3"
  ClearErrors
  File "/oname=$INSTDIR\$R3" "${STAGE}\${name}"
  ${IfNot} ${Errors}
    StrCpy $Failed ""
  ${EndIf}
  ${If} $Failed != ""
    Abort "$(^ErrorCreating)$Failed"
  ${EndIf}
!macroend

!macro PutBackProgramFile name
  StrCpy $R1 "${name}"
  Call IsKept
  ${If} $R2 <> 1
    StrCpy $0 "$INSTDIR\${name}"
    Call PutBack
  ${EndIf}
!macroend

!macro DiscardBackup name
  Delete "$INSTDIR\${name}${BACKUP}"
!macroend

!macro RecordProgramFile name
  ; A file the user changed keeps the record of the one placed before, so that it stays theirs.
  StrCpy $R1 "${name}"
  Call IsKept
  ${If} $R2 <> 1
    Push "$INSTDIR\${name}"
    Call FileIdentity
    Pop $0
    WriteRegStr HKCU "${INSTALLED_KEY}" "${name}" $0
  ${EndIf}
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
    ; One line: the finish page has room for no more under its text.
    StrCpy $FinishNote "$\r$\n직접 넣은 단어장은 그대로 두고, 기본 단어장은 옆에 넣었습니다."
    StrCpy $ListNote "설치 폴더의 ${WORD_LIST}는 직접 넣은 단어장이어서 바꾸지 않았습니다. Orvela는 앞으로도 이 단어장을 보여 줍니다.$\r$\n$\r$\n이번 판의 기본 단어장은 같은 폴더에 $\"$R1$\"로 넣었습니다. 기본 단어장을 쓰려면 ${WORD_LIST}를 다른 이름으로 바꿔 두고 이 파일의 이름을 ${WORD_LIST}로 바꾼 다음 Orvela를 다시 실행하세요.$\r$\n$\r$\n설치 폴더: $INSTDIR"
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
  ; _?= runs the uninstaller where it is, so that its exit status is the uninstall's own:
  ; without it, NSIS hands over to a copy in %TEMP% and reports 0 at once, even when the copy
  ; then stops because Orvela is running. It removes itself through a copy (un.onInit).
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$0\${UNINSTALLER}" /S _?=$0'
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
  StrCpy $R3 "${PLACED_KEY}"
  StrCpy $R4 $KeepListA
  StrCpy $R5 $KeepListB
  StrCpy $R7 "|"
  Call RemovePlacedFiles
  ; The files an earlier update put beside the user's that this one did not write again.
  StrCpy $R3 "${BESIDE_KEY}"
  StrCpy $R4 ""
  StrCpy $R5 ""
  StrCpy $R7 $BesideWritten
  Call RemovePlacedFiles
  StrCpy $R7 $BesideWritten
  ${Do}
    Call FirstOfList
    ${If} $R8 == ""
      ${Break}
    ${EndIf}
    Push "$INSTDIR\$R8"
    Call FileIdentity
    Pop $0
    WriteRegStr HKCU "${BESIDE_KEY}" $R8 $0
  ${Loop}
  ; Measured once the earlier version's files are gone.
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
  StrCpy $Stage ""
  ; Told once everything is in place, a quiet install included.
  ${If} $ListNote != ""
    StrCpy $0 $ListNote
    Call SayNote
  ${EndIf}
  ${If} $ChangedNote != ""
    StrCpy $0 "다음 파일은 직접 고친 것이어서 그대로 두고, 이번 판의 파일을 옆에 다른 이름으로 넣었습니다.$\r$\n$ChangedNote$\r$\n$\r$\n설치 폴더: $INSTDIR"
    Call SayNote
    ; One line, as the word list's: the names were in the box just shown.
    StrCpy $FinishNote "$\r$\n직접 넣거나 고친 파일은 두고, 새 판의 파일은 옆에 넣었습니다."
  ${EndIf}
FunctionEnd

; Ends an install that cannot begin, before anything is written: says $0 and exits with 2.
Function RefuseToStart
  Call SayProblem
  SetErrorLevel 2
  Quit
FunctionEnd

Function .onInit
  StrCpy $FinishNote ""
  StrCpy $ChangedNote ""
  ; NSIS drops a folder given with /D= that it finds no way to (one below a file, say) for
  ; the default folder, without a word, and takes /D= off $CMDLINE; a quoted one
  ; ("/D=C:\My Apps\Orvela", as scripts and shortcuts write a path with spaces) it does not
  ; see at all. The install is to go where it was told, or fail and say so: the folder is read
  ; from the process's own command line, where /D= comes last and takes the rest, or, quoted,
  ; up to its closing quote.
  System::Call 'kernel32::GetCommandLineW() w .r0'
  StrLen $2 $0
  StrCpy $1 0
  ${Do}
    ${If} $1 >= $2
      ${Break}
    ${EndIf}
    StrCpy $3 $0 4 $1
    StrCpy $4 $0 5 $1
    ${If} $3 == " /D="
      IntOp $1 $1 + 4
      StrCpy $3 $0 "" $1
      ${If} $3 == ""
        StrCpy $0 "/D= 다음에 설치할 폴더가 없습니다."
        Call RefuseToStart
      ${EndIf}
      StrCpy $INSTDIR $3
      ${Break}
    ${ElseIf} $4 == ' "/D='
      IntOp $1 $1 + 5
      StrCpy $3 $0 "" $1
      ; Up to the closing quote, and nothing but blanks after it.
      StrCpy $5 0
      StrLen $6 $3
      ${Do}
        ${If} $5 >= $6
          StrCpy $0 "/D=의 폴더를 여는 따옴표만 있고 닫는 따옴표가 없습니다: $3"
          Call RefuseToStart
        ${EndIf}
        StrCpy $7 $3 1 $5
        ${If} $7 == '"'
          ${Break}
        ${EndIf}
        IntOp $5 $5 + 1
      ${Loop}
      IntOp $6 $5 + 1
      StrCpy $7 $3 "" $6
      StrCpy $3 $3 $5
      ${If} $3 == ""
        StrCpy $0 "/D= 다음에 설치할 폴더가 없습니다."
        Call RefuseToStart
      ${EndIf}
      ${Do}
        StrCpy $6 $7 1
        ${If} $6 != " "
          ${Break}
        ${EndIf}
        StrCpy $7 $7 "" 1
      ${Loop}
      ${If} $7 != ""
        StrCpy $0 "/D=는 명령줄의 맨 끝에 와야 합니다. 그 뒤에 $\"$7$\"이(가) 있습니다."
        Call RefuseToStart
      ${EndIf}
      StrCpy $INSTDIR $3
      ${Break}
    ${EndIf}
    IntOp $1 $1 + 1
  ${Loop}
  ; A quiet install has no folder page to ask again: a folder it cannot use ends it here. A
  ; relative one is refused before Windows would make it a folder below the working folder.
  ${If} ${Silent}
    Call FolderProblem
    ${If} $1 != ""
      StrCpy $0 "$1$\r$\n설치 폴더: $INSTDIR"
      Call RefuseToStart
    ${EndIf}
  ${EndIf}
  StrCpy $0 $INSTDIR
  Call FullFolder
  StrCpy $INSTDIR $0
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
  StrCpy $R7 $BesideWritten
  ${Do}
    Call FirstOfList
    ${If} $R8 == ""
      ${Break}
    ${EndIf}
    Delete "$INSTDIR\$R8"
  ${Loop}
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
  ${If} $MadeFolder != ""
    ; Each only if empty, from the install folder out; the install's working folder, which
    ; Windows will not remove, moves out first.
    SetOutPath $TEMP
    StrCpy $0 $INSTDIR
    ${Do}
      RMDir "$0"
      ${If} $0 == $MadeFolder
      ${OrIf} $0 == ""
        ${Break}
      ${EndIf}
      ${GetParent} $0 $0
    ${Loop}
  ${EndIf}
  ${If} $Failed == ""
    StrCpy $Failed "$INSTDIR"
  ${EndIf}
  StrCpy $0 "Orvela를 설치하지 못했습니다. 다음 파일이나 폴더에 쓸 수 없었습니다.$\r$\n$\r$\n$Failed$\r$\n$\r$\n설치하면서 바꾼 것은 모두 처음대로 되돌렸습니다. 디스크에 빈 공간이 있는지, 그 폴더에 쓸 수 있는지 확인하고 다시 설치하거나 다른 폴더를 고르세요."
  Call SayProblem
FunctionEnd

; The folder chosen on the page, as Windows names it; one that cannot be used is refused
; there, with the reason, and the page stays.
Function DirectoryPageLeave
  Call FolderProblem
  ${If} $1 == ""
    StrCpy $0 $INSTDIR
    Call FullFolder
    StrCpy $INSTDIR $0
    Call FolderProblem
  ${EndIf}
  ${If} $1 != ""
    MessageBox MB_OK|MB_ICONEXCLAMATION "$1"
    Abort
  ${EndIf}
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
  ; The folders CreateDirectory is to make, up to the outermost: a failed install takes them
  ; all away again.
  StrCpy $MadeFolder ""
  StrCpy $0 $INSTDIR
  ${Do}
    ; A drive's root is never made (and an empty one lists nothing, not even ".").
    StrLen $1 $0
    ${If} $1 <= 3
    ${OrIf} ${FileExists} "$0\*.*"
      ${Break}
    ${EndIf}
    StrCpy $MadeFolder $0
    ${GetParent} $0 $0
  ${Loop}
  StrCpy $ChangedKept "|"
  StrCpy $BesideWritten "|"
  StrCpy $ChangedNote ""
  StrCpy $ListNote ""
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
  !insertmacro ReadRecord "un." $3 "${INSTALLED_KEY}" "${name}"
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

; An uninstaller that ran in its own folder cannot delete itself: it leaves that to a copy of
; itself in %TEMP%, started with /cleanup once it is done, which waits for it to end, then
; deletes uninstall.exe and the folder, if nothing else is left in it.
Function un.onInit
  ${GetOptions} $CMDLINE "/cleanup" $0
  ${IfNot} ${Errors}
    StrCpy $0 0
    ${Do}
      ClearErrors
      Delete "$INSTDIR\${UNINSTALLER}"
      ${IfNotThen} ${FileExists} "$INSTDIR\${UNINSTALLER}" ${|} ${Break} ${|}
      IntOp $0 $0 + 1
      ${IfThen} $0 >= 150 ${|} ${Break} ${|}
      Sleep 200
    ${Loop}
    RMDir "$INSTDIR"
    SetErrorLevel 0
    Quit
  ${EndIf}
FunctionEnd

; Started in place (the registered quiet uninstall): hands the last deletions to a copy.
Function un.RemoveSelfLater
  ${If} $EXEDIR != $INSTDIR
    Return
  ${EndIf}
  GetTempFileName $0
  Delete $0
  StrCpy $0 "$0.exe"
  ClearErrors
  CopyFiles /SILENT "$EXEPATH" $0
  ${IfNot} ${Errors}
    Exec '"$0" /S /cleanup _?=$INSTDIR'
  ${EndIf}
FunctionEnd

Section "Uninstall"
  Call un.WaitForOrvelaToEnd
  !insertmacro ForEachProgramFile RemoveProgramFile
  ; The word lists this installer put there; one of the user's own stays.
  StrCpy $R3 "${PLACED_KEY}"
  StrCpy $R4 ""
  StrCpy $R5 ""
  StrCpy $R7 "|"
  Call un.RemovePlacedFiles
  ; This version's files put beside ones the user had changed, where still as placed.
  StrCpy $R3 "${BESIDE_KEY}"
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
    ; A quiet uninstall says it too, on its standard output.
    StrCpy $0 "Orvela를 제거했습니다. 설치 폴더의 다음 파일은 직접 넣거나 고친 것이어서 지우지 않고 남겨 두었습니다.$\r$\n$KeptFiles$\r$\n$\r$\n폴더: $INSTDIR$\r$\n$\r$\n필요 없으면 이 폴더를 직접 지우세요."
    Call un.SayNote
  ${EndIf}

  ; The settings stay unless the user says otherwise; a quiet uninstall keeps them.
  MessageBox MB_YESNO|MB_ICONQUESTION|MB_DEFBUTTON2 "Orvela의 설정(창 위치, 난이도, 단어 간격, 마지막으로 본 단어)과 단어장마다 $\"알아요$\"로 표시한 단어, 복습 날짜도 지울까요?$\r$\n$\r$\n지우면 외운 단어의 기록이 모두 사라집니다. 남겨 두면 다시 설치했을 때 그대로 이어집니다." /SD IDNO IDNO keep
  DeleteRegKey HKCU "${SETTINGS_KEY}"
  keep:
  Call un.RemoveSelfLater
SectionEnd

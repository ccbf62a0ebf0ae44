#pragma once
// Where the program finds the files it is given (the word list and the two
// pictures) and the ones it ships beside itself (읽어보기.txt).

#include <string>

// The read-me the program ships beside itself.
constexpr wchar_t kReadMeFile[] = L"읽어보기.txt";

// The folder Orvela.exe stands in, ending in a backslash; empty if Windows cannot
// say.
std::wstring ProgramFolder();

// The path to open for one of the program's files, given by its bare name: the name
// itself when the working folder has such a file, else the file of that name in the
// program's own folder when that one has it, else the bare name again, so a file
// found in neither is reported as it always was. A shortcut without a start folder,
// a launcher or a command line elsewhere start the program in some other folder,
// where its files are not. A name with a folder in it is used as it is.
std::wstring FindProgramFile(const wchar_t* name);

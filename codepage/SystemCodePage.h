#pragma once
// The system's ANSI code page as Windows decodes it: what Notepad saves as
// "ANSI", CP949 on a Korean Windows, and Shift-JIS beside it. One definition for Orvela.exe and
// orvela-dict.exe, so both read such a word list alike.

#include "words/DictionaryEncoding.h"

const AnsiCodePage& SystemCodePage();

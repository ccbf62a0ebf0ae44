/*
 * Measures what the process holds of four resources, each through a source that has proved it
 * counts. The UsageMeter constructor reads the candidate sources, makes a known amount of the
 * resource, reads them again and lets Choose compare the two readings. The choices stay in the
 * meter's source fields, and Read calls the chosen source for each figure. The probes are released
 * only after the second reading, and before the next resource is tried.
 */
#include "tests/app/ProcessUsage.h"

#include <windows.h>
#include <winternl.h>
#include <psapi.h>

#include <cstdio>
#include <vector>

namespace testing_support {

namespace {

// GdiTableSlot and kPebGdiTableOffset both depend on 8-byte pointers. A 32-bit build would compile
// without this check and read the table's address from the wrong place.
static_assert(sizeof(void*) == 8, "the GDI handle table is read with the 64-bit layout");

// One slot of the GDI handle table that the system maps into the process and
// points to from its PEB (GdiSharedHandleTable); Wine keeps the same layout. A slot
// in use has a nonzero type.
struct GdiTableSlot {
    // The fields fill 24 bytes without padding (8 + 4 + 2 + 1 + 1 + 8). That size is the stride of
    // table[i], so the fields must keep their widths and order even though only the type is read.
    std::uint64_t kernelObject;
    std::uint32_t owner;
    std::uint16_t unique;
    std::uint8_t type;
    std::uint8_t flags;
    std::uint64_t userData;
};
// 0x10000 is 65536 slots; at 24 bytes each, one count walks 1.5 MB.
constexpr int kGdiTableSlots = 0x10000;
constexpr std::size_t kPebGdiTableOffset = 0xF8;  // x64 PEB

// Counts the slots in use by walking the whole table, or gives -1 when the PEB holds no table
// address. Choose takes a negative first reading as a source that cannot be used.
std::int64_t GdiTableCount() {
    // GCC 12 takes the segment-relative read inside NtCurrentTeb for an access
    // through a null pointer.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
    const auto* peb = reinterpret_cast<const std::uint8_t*>(NtCurrentTeb()->ProcessEnvironmentBlock);
#pragma GCC diagnostic pop
    // The PEB holds the table's address, not the table itself, hence the pointer to a pointer.
    const auto* table = *reinterpret_cast<GdiTableSlot* const*>(peb + kPebGdiTableOffset);
    if (!table) return -1;
    // On Windows the table is the session's and names each slot's owner; there
    // GetGuiResources answers and this is never used. Wine's table is the process's own.
    std::int64_t used = 0;
    for (int i = 0; i < kGdiTableSlots; ++i) used += table[i].type != 0;
    return used;
}

// GetGuiResources returns 0 on failure, so this is never negative. A failing call shows up in
// Choose as a count that did not rise.
std::int64_t GuiResources(DWORD kind) {
    return static_cast<std::int64_t>(GetGuiResources(GetCurrentProcess(), kind));
}

std::int64_t DocumentedHandleCount() {
    DWORD count = 0;
    return GetProcessHandleCount(GetCurrentProcess(), &count) ? count : -1;
}

// The system's list of every open handle (NtQuerySystemInformation with
// SystemHandleInformation), counted for this process.
struct SystemHandle {
    // With 8-byte pointers an entry takes 24 bytes: 8 for the small fields, 8 for the pointer, 4
    // for the access mask and 4 of padding. handle[i] steps by that size, so a changed field would
    // misread the entries that follow.
    ULONG ownerPid;
    BYTE objectType;
    BYTE flags;
    USHORT value;
    PVOID object;
    ACCESS_MASK access;
};
using QuerySystemInformation = LONG(WINAPI*)(ULONG, PVOID, ULONG, PULONG);

std::int64_t SystemListHandleCount() {
    // Looked up by name at run time, once, on the first call; if the function is not found, every
    // call returns -1.
    static const auto query = reinterpret_cast<QuerySystemInformation>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtQuerySystemInformation")));
    if (!query) return -1;
    constexpr ULONG kSystemHandleInformation = 16;
    constexpr LONG kLengthMismatch = static_cast<LONG>(0xC0000004);
    std::vector<std::uint8_t> buffer(1 << 20);
    for (;;) {
        ULONG needed = 0;
        const LONG status =
            query(kSystemHandleInformation, buffer.data(), static_cast<ULONG>(buffer.size()), &needed);
        if (status == kLengthMismatch) {
            // The list covers all processes and may grow between two calls, so the buffer doubles
            // (1 MB, 2 MB, 4 MB) until one call fits.
            buffer.resize(buffer.size() * 2);
            continue;
        }
        // Failure codes are negative as a LONG. kLengthMismatch is one of them, so it has to be
        // tested before this line.
        if (status < 0) return -1;
        break;
    }
    const ULONG entries = *reinterpret_cast<const ULONG*>(buffer.data());
    // The count is 4 bytes, but the entries hold a pointer and start at the next 8-byte boundary,
    // hence sizeof(ULONG_PTR) and not sizeof(ULONG).
    const auto* handle = reinterpret_cast<const SystemHandle*>(buffer.data() + sizeof(ULONG_PTR));
    const ULONG self = GetCurrentProcessId();
    std::int64_t count = 0;
    for (ULONG i = 0; i < entries; ++i) count += handle[i].ownerPid == self;
    return count;
}

PROCESS_MEMORY_COUNTERS_EX MemoryCounters() {
    // Zeroed first, so a failed call reads as 0 bytes and not as leftover stack contents.
    PROCESS_MEMORY_COUNTERS_EX counters{};
    // The extended structure travels through a pointer to the shorter one; its size is what tells
    // the system that PrivateUsage is there to fill.
    counters.cb = sizeof counters;
    GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters),
                         sizeof counters);
    return counters;
}

// Wine answers PrivateUsage with 0; its PagefileUsage is the process's resident
// anonymous memory plus its swap, which is what private bytes mean there. On
// Windows the two are the same figure.
std::int64_t DocumentedPrivateBytes() { return static_cast<std::int64_t>(MemoryCounters().PrivateUsage); }
std::int64_t PagefileBytes() { return static_cast<std::int64_t>(MemoryCounters().PagefileUsage); }

// The line is a std::string because Choose formats it in a local array that ends with the call.
struct Choice {
    UsageMeter::Source source;
    std::string line;
};

// Picks the first source that counted at least `made` more after the probes
// than before.
Choice Choose(const char* figure, const char* probes, std::int64_t made,
              std::int64_t documentedBefore, std::int64_t documentedAfter, const char* documentedName,
              std::int64_t standInBefore, std::int64_t standInAfter, const char* standInName) {
    char line[400];
    const std::int64_t documented = documentedAfter - documentedBefore;
    const std::int64_t standIn = standInAfter - standInBefore;
    UsageMeter::Source source = UsageMeter::Source::None;
    if (documentedBefore >= 0 && documented >= made) {
        source = UsageMeter::Source::Documented;
    } else if (standInName && standInBefore >= 0 && standIn >= made) {
        source = UsageMeter::Source::StandIn;
    }
    const char* verdict = source == UsageMeter::Source::Documented ? documentedName
                          : source == UsageMeter::Source::StandIn  ? standInName
                                                                   : "nothing (not reported here)";
    if (standInName) {
        std::snprintf(line, sizeof line,
                      "%s: for %s, %s counted %+lld (now %lld), %s %+lld (now %lld); using %s\n", figure,
                      probes, documentedName, static_cast<long long>(documented),
                      static_cast<long long>(documentedAfter), standInName, static_cast<long long>(standIn),
                      static_cast<long long>(standInAfter), verdict);
    } else {
        std::snprintf(line, sizeof line, "%s: for %s, %s counted %+lld (now %lld); using %s\n", figure, probes,
                      documentedName, static_cast<long long>(documented), static_cast<long long>(documentedAfter),
                      verdict);
    }
    return {source, line};
}

}  // namespace

// Each block keeps one order: read, make, read again in the arguments of Choose, release, store.
// Releasing any earlier would bring the counts back down and no source would pass.
UsageMeter::UsageMeter() {
    // The probe texts below spell out "64" and "32 MB", so they have to change together with these
    // constants.
    constexpr int kProbes = 64;
    constexpr SIZE_T kProbeBytes = 32u << 20;

    {
        const std::int64_t documented = GuiResources(GR_GDIOBJECTS), table = GdiTableCount();
        std::vector<HFONT> fonts;
        for (int i = 0; i < kProbes; ++i) {
            LOGFONTW font{};
            // Heights run from 10 to 73, so no two fonts are alike.
            font.lfHeight = 10 + i;
            fonts.push_back(CreateFontIndirectW(&font));
        }
        const Choice c = Choose("GDI objects", "64 fonts made", kProbes, documented, GuiResources(GR_GDIOBJECTS),
                                "GetGuiResources(GR_GDIOBJECTS)", table, GdiTableCount(), "the GDI handle table");
        for (HFONT font : fonts) DeleteObject(font);
        gdiSource = c.source;
        report_ += c.line;
    }
    {
        const std::int64_t documented = GuiResources(GR_USEROBJECTS);
        std::vector<HMENU> menus;
        for (int i = 0; i < kProbes; ++i) menus.push_back(CreatePopupMenu());
        const Choice c = Choose("USER objects", "64 menus made", kProbes, documented, GuiResources(GR_USEROBJECTS),
                                "GetGuiResources(GR_USEROBJECTS)", -1, -1, nullptr);
        for (HMENU menu : menus) DestroyMenu(menu);
        userSource = c.source;
        report_ += c.line;
    }
    {
        const std::int64_t documented = DocumentedHandleCount(), list = SystemListHandleCount();
        std::vector<HANDLE> events;
        // The events have no name, so each call makes a new object instead of opening an existing
        // one.
        for (int i = 0; i < kProbes; ++i) events.push_back(CreateEventW(nullptr, FALSE, FALSE, nullptr));
        const Choice c = Choose("Handles", "64 events made", kProbes, documented, DocumentedHandleCount(),
                                "GetProcessHandleCount", list, SystemListHandleCount(),
                                "the system handle list (NtQuerySystemInformation)");
        for (HANDLE event : events) CloseHandle(event);
        handleSource = c.source;
        report_ += c.line;
    }
    {
        const std::int64_t documented = DocumentedPrivateBytes(), pagefile = PagefileBytes();
        // Volatile keeps the compiler from dropping writes that nothing reads back.
        auto* block = static_cast<volatile std::uint8_t*>(
            VirtualAlloc(nullptr, kProbeBytes, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
        // One write per 4096 bytes, 8192 in all, makes every page resident; a figure based on
        // resident memory would not move for pages only committed. A failed allocation skips the
        // loop.
        for (SIZE_T i = 0; block && i < kProbeBytes; i += 4096) block[i] = 1;
        // Nine tenths of 33554432 is 30198988 bytes, so the figure still passes if other memory is
        // given back between the two readings.
        const auto made = static_cast<std::int64_t>(kProbeBytes * 9 / 10);
        const Choice c = Choose("Private bytes", "32 MB committed and written", made, documented,
                                DocumentedPrivateBytes(), "PrivateUsage", pagefile, PagefileBytes(),
                                "PagefileUsage");
        // MEM_RELEASE requires a size of 0 and frees the whole reservation.
        if (block) VirtualFree(const_cast<std::uint8_t*>(block), 0, MEM_RELEASE);
        memorySource = c.source;
        report_ += c.line;
    }
}

// Asks the system anew on each call but keeps to the sources chosen at construction, so two
// readings from one meter can be compared.
ProcessUsage UsageMeter::Read() const {
    ProcessUsage usage;
    usage.gdiObjects = gdiSource == Source::Documented ? GuiResources(GR_GDIOBJECTS)
                       : gdiSource == Source::StandIn  ? GdiTableCount()
                                                       : -1;
    usage.userObjects = userSource == Source::Documented ? GuiResources(GR_USEROBJECTS) : -1;
    usage.handles = handleSource == Source::Documented ? DocumentedHandleCount()
                    : handleSource == Source::StandIn  ? SystemListHandleCount()
                                                       : -1;
    usage.privateBytes = memorySource == Source::Documented ? DocumentedPrivateBytes()
                         : memorySource == Source::StandIn  ? PagefileBytes()
                                                            : -1;
    return usage;
}

}  // namespace testing_support

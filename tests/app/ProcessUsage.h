#pragma once
// What the process holds, read as the soak test compares it: GDI objects, USER
// objects, kernel handles and private bytes. Each figure comes from the call made
// for it (GetGuiResources, GetProcessHandleCount, GetProcessMemoryInfo); a system
// that answers such a call with a constant (Wine answers 0) gets a stand-in that
// does move, when there is one, and a figure that neither source gives is -1.

#include <cstdint>
#include <string>

namespace testing_support {

struct ProcessUsage {
    std::int64_t gdiObjects = -1;
    std::int64_t userObjects = -1;
    std::int64_t handles = -1;
    std::int64_t privateBytes = -1;
};

// Which source each figure is read from, found by making a known number of
// objects of each kind and seeing which source counts them.
class UsageMeter {
public:
    // Makes and releases the probes once; `report` says, per figure, what each
    // source counted and which one is used.
    UsageMeter();
    ProcessUsage Read() const;
    const std::string& report() const { return report_; }

    enum class Source { Documented, StandIn, None };
    Source gdiSource = Source::None;
    Source userSource = Source::None;
    Source handleSource = Source::None;
    Source memorySource = Source::None;

private:
    std::string report_;
};

}  // namespace testing_support

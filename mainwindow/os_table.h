// Naming the running Windows version from its version record: the table, the edition and service-pack suffixes.
#pragma once

#include <cstdint>
#include <string>

namespace bix {

constexpr uint32_t kPlatform9x = 1;
constexpr uint32_t kPlatformNt = 2;

constexpr uint32_t kProductWorkstation = 1;
constexpr uint32_t kProductDomainController = 2;
constexpr uint32_t kProductServer = 3;

constexpr uint32_t kSuitePersonal = 0x200;

// What the platform's version record says, as GetVersionExA fills it.
struct VersionRecord {
    uint32_t platformId = 0;
    uint32_t major = 0;
    uint32_t minor = 0;
    std::string servicePack;       // at most 127 characters are used
    bool extended = false;         // the extended record was obtained: the two fields below are known
    uint32_t suiteMask = 0;
    uint32_t productType = 0;
};

// The two system metrics that tell the Windows XP editions apart.
struct SystemMetrics {
    bool tabletPc = false;
    bool mediaCenter = false;
};

// Writes one line naming the system (under 200 characters) and returns its OsCode (0 when unknown).
uint32_t describeSystem(const VersionRecord& version, const SystemMetrics& metrics, std::string& text);

// Windows 2000 and every system from XP on can show a translucent main window.
bool transparencyCapable(uint32_t osCode);

}  // namespace bix

// The random source and the random choice of an alarm file from a folder.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/core.h"

namespace bix {

// Room for the names of one listing; entries past it are not listed.
constexpr uint32_t kMaxListedNames = 10000;

// A whole number from 1 to n (1 for n below 2), from the system's cryptographic source or, without one,
// from the fallback generator whose state is the settings block's randomValue.
uint32_t randomNumber(Core& core, uint32_t n);

// From the last "." anywhere in the path to its end, dot included, A..Z lowered; the whole path lowered
// when it has no dot.
std::string fileExtension(const char* path);

// Lists the files of folderInOut + patternSuffix (folder entries skipped) and tries up to three random
// ones: on the first that opens, folderInOut becomes folder + "\" + name and the number of files listed
// is returned; otherwise 0 and folderInOut is unchanged. A candidate path longer than 599 bytes fails
// like an unopenable file.
uint32_t pickRandomFile(Core& core, char (&folderInOut)[kPathSize], const char* patternSuffix);

}  // namespace bix

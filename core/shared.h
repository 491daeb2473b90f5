// Race-free access to the 32-bit words that the main, timing and alarm threads share without locks.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>

namespace bix {

inline uint32_t readShared(const uint32_t& field) {
    return std::atomic_ref<uint32_t>(const_cast<uint32_t&>(field)).load(std::memory_order_relaxed);
}

inline void writeShared(uint32_t& field, uint32_t value) {
    std::atomic_ref<uint32_t>(field).store(value, std::memory_order_relaxed);
}

// For a word that announces that other fields are ready (and the reader of it).
inline uint32_t readAcquire(const uint32_t& field) {
    return std::atomic_ref<uint32_t>(const_cast<uint32_t&>(field)).load(std::memory_order_acquire);
}

inline void writeRelease(uint32_t& field, uint32_t value) {
    std::atomic_ref<uint32_t>(field).store(value, std::memory_order_release);
}

inline uint32_t addShared(uint32_t& field, uint32_t delta) {
    return std::atomic_ref<uint32_t>(field).fetch_add(delta, std::memory_order_acq_rel) + delta;
}

inline uint32_t subtractShared(uint32_t& field, uint32_t delta) {
    return std::atomic_ref<uint32_t>(field).fetch_sub(delta, std::memory_order_acq_rel) - delta;
}

// A text that one thread writes and another reads, copied byte by byte without tearing reports.
void writeSharedText(char* dst, size_t size, const char* src);
void readSharedText(const char* src, size_t size, char* dst);

// A shared text array read into a string: up to its first NUL, at most N - 1 characters.
std::string readSharedString(const char* src, size_t size);
template <size_t N>
std::string sharedText(const char (&text)[N]) {
    return readSharedString(text, N);
}

template <class Kept>
    requires requires(const Kept& kept) { sizeof(Kept); static_cast<const char*>(kept); }
std::string sharedText(const Kept& kept) {
    return readSharedString(kept, sizeof(Kept));
}

// A string written into a shared text array, cut to N - 1 characters.
template <size_t N>
void storeSharedText(char (&field)[N], const std::string& text) {
    writeSharedText(field, N, text.c_str());
}

}  // namespace bix

// The whole-file read of the Win32 host under Wine: a file read whole past 64 KiB, no file told from a
// file that could not be read, and a file another handle holds open, with and without sharing it.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/host_win32.h"

namespace bix::test {
namespace {

struct WholeFileRead : ::testing::Test {
    App app;
    Win32Host host{app};
    std::string folder;
    std::string path;
    std::vector<uint8_t> data;

    void SetUp() override {
        char temp[MAX_PATH] = {};
        ASSERT_NE(GetTempPathA(sizeof temp, temp), 0u);
        folder = std::string(temp) + "bix_whole_read_" + std::to_string(GetCurrentProcessId()) + "\\";
        CreateDirectoryA(folder.c_str(), nullptr);
        path = folder + "BixExtra.txt";
    }
    void TearDown() override {
        DeleteFileA(path.c_str());
        RemoveDirectoryA(folder.c_str());
    }
    void write(const std::string& bytes) { ASSERT_TRUE(host.writeFile(path, bytes.data(), bytes.size())); }
    std::string read() const { return std::string(data.begin(), data.end()); }
};

TEST_F(WholeFileRead, AFileIsReadWholeAndNoFileIsMissing) {
    EXPECT_EQ(host.readWholeFile(path, 1 << 20, data), FileRead::Missing);
    EXPECT_EQ(host.readWholeFile(folder + "no folder\\BixExtra.txt", 1 << 20, data), FileRead::Missing);
    std::string bytes;
    for (int i = 0; bytes.size() < 200000; ++i) bytes += "line " + std::to_string(i) + std::string(1, '\0') + "\r\n";
    write(bytes);
    ASSERT_EQ(host.readWholeFile(path, 1 << 20, data), FileRead::Whole);
    EXPECT_EQ(read(), bytes) << "every byte, past 64 KiB";
    EXPECT_EQ(host.readWholeFile(path, bytes.size() - 1, data), FileRead::Unreadable) << "larger than asked for";
    EXPECT_TRUE(data.empty());
}

TEST_F(WholeFileRead, AFileHeldOpenIsReadWhenSharedAndUnreadableWhenNot) {
    write("keep.me=1\r\n");
    // Held for writing as an editor holds it, sharing reading (and maybe writing): read all the same.
    for (const DWORD share : {DWORD{FILE_SHARE_READ}, DWORD{FILE_SHARE_READ | FILE_SHARE_WRITE}}) {
        HANDLE held = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, share, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(held, INVALID_HANDLE_VALUE);
        const FileRead result = host.readWholeFile(path, 1 << 20, data);
        CloseHandle(held);
        ASSERT_EQ(result, FileRead::Whole) << "share " << share;
        EXPECT_EQ(read(), "keep.me=1\r\n");
    }
    HANDLE locked = CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(locked, INVALID_HANDLE_VALUE);
    EXPECT_EQ(host.readWholeFile(path, 1 << 20, data), FileRead::Unreadable) << "held without sharing: not missing";
    CloseHandle(locked);
    EXPECT_EQ(host.readWholeFile(path, 1 << 20, data), FileRead::Whole) << "let go of, read again";
}

}  // namespace
}  // namespace bix::test

// The Run value under Wine's registry: written quoted, repaired, removed, and a
// key that cannot be opened for writing reported with the system's code.
#include "settingsui/start_with_windows.h"

#include <gtest/gtest.h>

#include <cwctype>
#include <optional>
#include <string>

#include "desktop/handles.h"
#include "desktop/helpers.h"
#include "desktop/win32.h"

#include <sddl.h>

namespace {

// Per-user Run key; every helper opens it under HKEY_CURRENT_USER.
constexpr const wchar_t* kRun = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";

// Uses EXPECT rather than ASSERT because ASSERT cannot return from a function with a value; on
// failure the test goes on with whatever handle the call left.
RegKey openRun(REGSAM access) {
  HKEY key = nullptr;
  EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, kRun, 0, access, &key), ERROR_SUCCESS);
  return RegKey(key);
}

struct RunValue {
  DWORD type = 0;
  std::wstring data;  // with its terminator
};

// Asks for the size first with no buffer, then reads into a string of that many characters;
// returns nullopt when the value is absent.
std::optional<RunValue> readRunValue() {
  const RegKey key = openRun(KEY_QUERY_VALUE);
  DWORD type = 0, bytes = 0;
  if (RegQueryValueExW(key.get(), L"Tindrel", nullptr, &type, nullptr, &bytes) != ERROR_SUCCESS) return std::nullopt;
  // The byte count includes the terminator, so 24 bytes give 12 characters, the last being NUL;
  // the '?' fill shows any part left unwritten.
  RunValue v{type, std::wstring(bytes / sizeof(wchar_t), L'?')};
  EXPECT_EQ(RegQueryValueExW(key.get(), L"Tindrel", nullptr, &type, reinterpret_cast<BYTE*>(v.data.data()), &bytes),
            ERROR_SUCCESS);
  return v;
}

std::wstring quotedExecutable() {
  wchar_t path[MAX_PATH * 4] = {};
  const DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH * 4);
  // n excludes the NUL, so the quotes wrap the bare path.
  return L"\"" + std::wstring(path, n) + L"\"";
}

void setRunDacl(const wchar_t* sddl) {
  PSECURITY_DESCRIPTOR sd = nullptr;
  // ASSERT here only leaves this void helper, not the calling test.
  ASSERT_TRUE(ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl, SDDL_REVISION_1, &sd, nullptr));
  const RegKey key = openRun(WRITE_DAC);
  EXPECT_EQ(RegSetKeySecurity(key.get(), DACL_SECURITY_INFORMATION, sd), ERROR_SUCCESS);
  LocalFree(sd);
}

class StartWithWindows : public testing::Test {
 protected:
  void TearDown() override {
    // Full access for Everyone is restored before switching off, since deleting the value fails
    // while a test has left the key read only.
    setRunDacl(L"D:(A;;KA;;;WD)");
    ASSERT_TRUE(setStartWithWindows(false));
  }
};

TEST_F(StartWithWindows, OnStoresTheQuotedExecutablePathAsText) {
  ASSERT_TRUE(setStartWithWindows(true));
  const std::optional<RunValue> v = readRunValue();
  ASSERT_TRUE(v);
  EXPECT_EQ(v->type, static_cast<DWORD>(REG_SZ));
  // The stored bytes include the terminating NUL.
  EXPECT_EQ(v->data, quotedExecutable() + L'\0');
}

TEST_F(StartWithWindows, OnRepairsAStaleValue) {
  {
    const RegKey key = openRun(KEY_SET_VALUE);
    const wchar_t stale[] = L"\"C:\\Old Place\\tindrel.exe\"";
    // sizeof stale counts the terminating NUL, as the registry expects for REG_SZ.
    ASSERT_EQ(RegSetValueExW(key.get(), L"Tindrel", 0, REG_SZ, reinterpret_cast<const BYTE*>(stale), sizeof stale),
              ERROR_SUCCESS);
  }
  ASSERT_TRUE(setStartWithWindows(true));
  EXPECT_EQ(readRunValue()->data, quotedExecutable() + L'\0');
}

TEST_F(StartWithWindows, OffRemovesTheValueAndSucceedsWhenItIsAbsent) {
  ASSERT_TRUE(setStartWithWindows(true));
  ASSERT_TRUE(setStartWithWindows(false));
  EXPECT_FALSE(readRunValue());
  // Switching off with no value present still reports success.
  EXPECT_TRUE(setStartWithWindows(false));
  EXPECT_FALSE(readRunValue());
}

TEST_F(StartWithWindows, AKeyThatCannotBeOpenedForWritingFailsWithTheSystemsCode) {
  setRunDacl(L"D:(A;;KR;;;WD)");  // read only
  // Both directions need write access, so both fail.
  for (const bool on : {true, false}) {
    const Status s = setStartWithWindows(on);
    ASSERT_FALSE(s) << on;
    EXPECT_EQ(s.error().code, static_cast<uint32_t>(ERROR_ACCESS_DENIED));
    EXPECT_EQ(s.error().message, systemMessage(ERROR_ACCESS_DENIED));
  }
}

// A match ignores case and surrounding quotes, but trailing arguments or another path do not
// match.
TEST_F(StartWithWindows, IsOnOnlyWhenTheRunValueNamesThisExecutable) {
  EXPECT_FALSE(startsWithWindows()) << "no value";
  std::wstring own = quotedExecutable();
  std::wstring upper = own;
  for (wchar_t& c : upper) c = towupper(c);
  const struct {
    std::wstring data;
    bool on;
  } cases[] = {
      {own, true},
      {own.substr(1, own.size() - 2), true},
      {upper, true},
      {L"\"C:\\Old Place\\tindrel.exe\"", false},
      {own + L" -extra", false},
      {L"", false},
  };
  const RegKey key = openRun(KEY_SET_VALUE);
  for (const auto& c : cases) {
    ASSERT_EQ(RegSetValueExW(key.get(), L"Tindrel", 0, REG_SZ, reinterpret_cast<const BYTE*>(c.data.c_str()),
                             static_cast<DWORD>((c.data.size() + 1) * sizeof(wchar_t))),
              ERROR_SUCCESS);
    // Narrows each character only to label the failure message.
    EXPECT_EQ(startsWithWindows(), c.on) << std::string(c.data.begin(), c.data.end());
  }
}

TEST(SystemMessage, IsTheSystemsTextWithoutLineBreaksOrTheCode) {
  const std::string denied = systemMessage(ERROR_ACCESS_DENIED);
  EXPECT_NE(denied.find("ccess"), std::string::npos) << denied;
  EXPECT_NE(denied.back(), '\n');
  EXPECT_NE(denied.back(), '\r');
  // A code without system text gives the decimal fallback: 0x1234567 is 19088743.
  EXPECT_EQ(systemMessage(0x1234567), "winapi error #19088743");
}

}  // namespace

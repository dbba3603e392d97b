// The resources of the built tindrel.exe, read as the shell and the loader read
// them: the version record, the application icon and the manifest.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "cli/selftest.h"
#include "program_path.h"
#include "desktop/handles.h"
#include "desktop/win32.h"
#include "tindrel_version.h"

namespace {

// The first call, with length -1, counts bytes including the terminator. n <= 1 covers both an
// empty string and a failure, giving "". Resizing to n − 1 leaves out the terminator, and the
// second call's final null lands on the string's own terminating position.
std::string narrow(const wchar_t* w) {
  std::string out;
  const int n = WideCharToMultiByte(CP_UTF8, 0, w, -1, nullptr, 0, nullptr, nullptr);
  if (n <= 1) return out;
  out.resize(static_cast<size_t>(n - 1));
  WideCharToMultiByte(CP_UTF8, 0, w, -1, out.data(), n, nullptr, nullptr);
  return out;
}

struct LibraryCloser {
  void operator()(HMODULE m) const { FreeLibrary(m); }
};
using Library = Owned<HMODULE, LibraryCloser>;

// Loading as a data file and image resource maps the program only for reading its resources,
// without running it or resolving its imports. A failed load is caught by the caller's truth
// check.
Library programAsData() {
  return Library(LoadLibraryExW(programPath().c_str(), nullptr,
                                LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE));
}

class VersionRecord : public ::testing::Test {
 protected:
  void SetUp() override {
    DWORD ignored = 0;
    // A size of 0 means there is no version record. An ASSERT failing in SetUp skips the test
    // body.
    const DWORD size = GetFileVersionInfoSizeW(programPath().c_str(), &ignored);
    ASSERT_GT(size, 0u) << "no version record in the program, error " << GetLastError();
    data_.resize(size);
    ASSERT_TRUE(GetFileVersionInfoW(programPath().c_str(), 0, size, data_.data()));
  }

  std::string value(const char* name) {
    const std::wstring query = L"\\StringFileInfo\\040904B0\\" + std::wstring(name, name + std::strlen(name));
    wchar_t* text = nullptr;
    UINT length = 0;
    // A missing field gives "", so it fails as a plain mismatch instead of reading a null pointer.
    if (!VerQueryValueW(data_.data(), query.c_str(), reinterpret_cast<void**>(&text), &length) || !text) return "";
    return narrow(text);
  }

  std::vector<BYTE> data_;
};

TEST_F(VersionRecord, FixedNumbersAreTheProjectVersion) {
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueW(data_.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
  ASSERT_EQ(length, sizeof(VS_FIXEDFILEINFO));
  EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
  EXPECT_EQ(fixed->dwFileVersionMS, static_cast<DWORD>(MAKELONG(0, 1)));  // 1.0
  EXPECT_EQ(fixed->dwFileVersionLS, static_cast<DWORD>(MAKELONG(0, 1)));  // .1.0
  EXPECT_EQ(fixed->dwProductVersionMS, fixed->dwFileVersionMS);
  EXPECT_EQ(fixed->dwProductVersionLS, fixed->dwFileVersionLS);
  EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));
}

TEST_F(VersionRecord, TextsAsPropertiesShowThem) {
  const struct {
    const char* name;
    std::string expected;
  } rows[] = {
      {"FileVersion", "1.0.1"},
      {"ProductVersion", "1.0.1"},
      {"ProductName", "Tindrel"},
      {"FileDescription", "Tindrel kaomoji picker"},
      {"OriginalFilename", "tindrel.exe"},
      {"LegalCopyright", "Copyright \u00a9 2026 The Tindrel developers"},
  };
  for (const auto& row : rows) EXPECT_EQ(value(row.name), row.expected) << row.name;
  // -version prints the same number: both come from the build's one version.
  EXPECT_EQ(value("FileVersion"), std::string(kVersion));
}

TEST(ApplicationIcon, LoadsAtEachStandardSizeInThePink) {
  const Library program = programAsData();
  ASSERT_TRUE(program) << "error " << GetLastError();
  for (int n : {16, 24, 32, 48, 256}) {
    SCOPED_TRACE(n);
    // Icon resource 1 is asked for at exactly n × n pixels. The colour bitmap's size then shows
    // which size was actually delivered.
    const IconHandle icon(static_cast<HICON>(LoadImageW(program.get(), MAKEINTRESOURCEW(1), IMAGE_ICON, n, n, 0)));
    ASSERT_TRUE(icon);
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(icon.get(), &info));
    // GetIconInfo returns new bitmaps that the caller must free, so both are wrapped.
    const GdiBitmap colour(info.hbmColor), mask(info.hbmMask);
    BITMAP bm{};
    ASSERT_TRUE(GetObjectW(colour.get(), sizeof bm, &bm));
    EXPECT_EQ(bm.bmWidth, n);
    EXPECT_EQ(bm.bmHeight, n);

    // The middle of the shape is the default accent #ff6fae.
    const MemoryDC dc(CreateCompatibleDC(nullptr));
    // The lambda ends the selection scope before the pixel is compared and before colour goes out
    // of scope.
    const COLORREF middle = [&] {
      const SelectedObject selected(dc.get(), colour.get());
      return GetPixel(dc.get(), n / 2, n / 2);
    }();
    EXPECT_EQ(middle, RGB(0xff, 0x6f, 0xae));
  }
}

// The manifest as the loader would apply it: an activation context made from
// the program's resource, asked for the settings the way Windows asks.
class Manifest : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = programPath();
    ACTCTXW request{};
    request.cbSize = sizeof request;
    // The flag makes CreateActCtxW use lpResourceName, so the manifest is taken from resource 1 of
    // the program file.
    request.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
    request.lpSource = path_.c_str();
    request.lpResourceName = MAKEINTRESOURCEW(1);
    context_ = CreateActCtxW(&request);
    ASSERT_NE(context_, INVALID_HANDLE_VALUE) << "error " << GetLastError();
  }
  void TearDown() override {
    // Releases only a context SetUp actually created.
    if (context_ != INVALID_HANDLE_VALUE) ReleaseActCtx(context_);
  }

  std::string setting(const wchar_t* space, const wchar_t* name) {
    wchar_t buffer[128] = {};
    SIZE_T written = 0;
    // Returns "" on failure or a missing setting. The value must fit in 128 wide characters,
    // terminator included.
    if (!QueryActCtxSettingsW(0, context_, space, name, buffer, std::size(buffer), &written)) return "";
    return narrow(buffer);
  }

  std::wstring path_;
  HANDLE context_ = INVALID_HANDLE_VALUE;
};

TEST_F(Manifest, AsksForPerMonitorV2WithPerMonitorFallback) {
  EXPECT_EQ(setting(L"http://schemas.microsoft.com/SMI/2016/WindowsSettings", L"dpiAwareness"), "PerMonitorV2");
  // "true/pm" in the older namespace is the fallback for the newer dpiAwareness value.
  EXPECT_EQ(setting(L"http://schemas.microsoft.com/SMI/2005/WindowsSettings", L"dpiAware"), "true/pm");
}

TEST_F(Manifest, BindsVersion6OfTheCommonControls) {
  // comctl32.dll resolves, inside the program's context, to the side-by-side
  // assembly of the common controls version 6.
  ULONG_PTR cookie = 0;
  // The search below passes no context, so it looks in the thread's active context. That is why
  // the program's context is activated first. It is deactivated before the ASSERT so that a
  // failure does not leave it active.
  ASSERT_TRUE(ActivateActCtx(context_, &cookie));
  ACTCTX_SECTION_KEYED_DATA found{};
  found.cbSize = sizeof found;
  const BOOL redirected = FindActCtxSectionStringW(FIND_ACTCTX_SECTION_KEY_RETURN_HACTCTX, nullptr,
                                                   ACTIVATION_CONTEXT_SECTION_DLL_REDIRECTION, L"comctl32.dll", &found);
  DeactivateActCtx(0, cookie);
  ASSERT_TRUE(redirected) << "error " << GetLastError();
  // The RETURN_HACTCTX flag hands back a referenced context handle, which must be released.
  if (found.hActCtx) ReleaseActCtx(found.hActCtx);

  std::vector<BYTE> info(4096);
  SIZE_T written = 0;
  // The roster index from the search picks the assembly that supplied comctl32.dll. Its identity
  // string carries the name and version attributes checked below.
  DWORD index = found.ulAssemblyRosterIndex;
  ASSERT_TRUE(QueryActCtxW(0, context_, &index, AssemblyDetailedInformationInActivationContext, info.data(),
                           info.size(), &written))
      << "error " << GetLastError();
  const auto* assembly = reinterpret_cast<const ACTIVATION_CONTEXT_ASSEMBLY_DETAILED_INFORMATION*>(info.data());
  ASSERT_NE(assembly->lpAssemblyEncodedAssemblyIdentity, nullptr);
  const std::string identity = narrow(assembly->lpAssemblyEncodedAssemblyIdentity);
  EXPECT_NE(identity.find("Microsoft.Windows.Common-Controls"), std::string::npos) << identity;
  EXPECT_NE(identity.find("version=\"6."), std::string::npos) << identity;
}

TEST_F(Manifest, RunsAsInvoker) {
  // Read back through the run-level query that elevation prompts rely on.
  struct RunLevel {
    DWORD ulFlags;
    DWORD RunLevel;
    DWORD UiAccess;
  } level{};
  SIZE_T written = 0;
  ASSERT_TRUE(QueryActCtxW(0, context_, nullptr, 5 /* RunlevelInformationInActivationContext */, &level,
                           sizeof level, &written))
      << "error " << GetLastError();
  EXPECT_EQ(level.RunLevel, 1u);  // ACTCTX_RUN_LEVEL_AS_INVOKER
  EXPECT_EQ(level.UiAccess, 0u);
}

TEST_F(Manifest, DeclaresWindows10And11) {
  // The compatibility list: a count, then records that start with the GUID.
  std::vector<BYTE> info(1024);
  SIZE_T written = 0;
  ASSERT_TRUE(QueryActCtxW(0, context_, nullptr, 6 /* CompatibilityInformationInActivationContext */, info.data(),
                           info.size(), &written))
      << "error " << GetLastError();
  DWORD count = 0;
  std::memcpy(&count, info.data(), sizeof count);
  EXPECT_GE(count, 1u);
  const GUID windows10{0x8e0f7a12, 0xbfb3, 0x4fe8, {0xb9, 0xa5, 0x48, 0xfd, 0x50, 0xa1, 0x5a, 0x9a}};
  // The search runs over the written part only, and never past the buffer even if written reports
  // more. The GUID is matched as raw bytes anywhere after the count.
  const auto end = info.begin() + static_cast<std::ptrdiff_t>(std::min<SIZE_T>(written, info.size()));
  const auto* bytes = reinterpret_cast<const BYTE*>(&windows10);
  EXPECT_NE(std::search(info.begin(), end, bytes, bytes + sizeof windows10), end);
}

}  // namespace

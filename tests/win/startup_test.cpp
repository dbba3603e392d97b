// Start-up's guards under Wine: the single-instance mutex and the tray icon added again by timer while the shell refuses it.
#include "app/startup.h"

#include <gtest/gtest.h>

#include <string>

#include "app/msg_window.h"
#include "desktop/app_state.h"
#include "desktop/helpers.h"

#include <sddl.h>

namespace {

std::wstring uniqueName(const wchar_t* what) {
  return std::wstring(L"Local\\TindrelTest.") + what + L"." + std::to_wstring(GetCurrentProcessId());
}

TEST(SingleInstance, AnExistingMutexMeansAnotherInstanceEvenWhenItCannotBeOpened) {
  const std::wstring free = uniqueName(L"free");
  EXPECT_TRUE(claimSingleInstance(free.c_str()));
  EXPECT_FALSE(claimSingleInstance(free.c_str())) << "the same name again: taken";

  // What an elevated first instance's mutex looks like to us: no access at all.
  PSECURITY_DESCRIPTOR sd = nullptr;
  ASSERT_TRUE(ConvertStringSecurityDescriptorToSecurityDescriptorW(L"D:", SDDL_REVISION_1, &sd, nullptr));
  SECURITY_ATTRIBUTES sa{sizeof sa, sd, FALSE};
  const std::wstring locked = uniqueName(L"locked");
  const HANDLE held = CreateMutexW(&sa, FALSE, locked.c_str());
  LocalFree(sd);
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(CreateMutexW(nullptr, FALSE, locked.c_str()), nullptr) << "the fixture denies access";
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  EXPECT_FALSE(claimSingleInstance(locked.c_str()));
  CloseHandle(held);
}

int attempts = 0;
int refusals = 0;

class TrayRetry : public testing::Test {
 protected:
  void SetUp() override {
    app::msgHwnd = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
    SetWindowLongPtrW(app::msgHwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&msgProc));
    app::messageActions = {};
    app::messageActions.trayAdd = [] { return ++attempts > refusals; };
    attempts = 0;
  }
  void TearDown() override {
    DestroyWindow(app::msgHwnd);
    app::msgHwnd = nullptr;
    app::messageActions = app::defaultMessageActions();
  }
  // The retry timer was armed; it is taken off and its message delivered by hand.
  static bool fireRetry() {
    if (!KillTimer(app::msgHwnd, kTrayRetryTimerId)) return false;
    SendMessageW(app::msgHwnd, WM_TIMER, kTrayRetryTimerId, 0);
    return true;
  }
};

TEST_F(TrayRetry, ARefusedIconIsAddedAgainUntilTheShellTakesIt) {
  refusals = 2;
  app::addTrayIcon();
  EXPECT_TRUE(fireRetry());
  EXPECT_TRUE(fireRetry());
  EXPECT_EQ(attempts, 3);
  EXPECT_FALSE(fireRetry()) << "added: no more attempts";
}

TEST_F(TrayRetry, GivesUpAfterAFewAttempts) {
  refusals = 1000;
  app::addTrayIcon();
  int fired = 0;
  while (fireRetry()) ++fired;
  EXPECT_EQ(fired, app::kTrayRetries);
  EXPECT_EQ(attempts, app::kTrayRetries + 1);

  refusals = 0;  // Explorer restarted: a fresh series
  attempts = 0;
  SendMessageW(app::msgHwnd, app::taskbarCreatedMsg = RegisterWindowMessageW(L"TaskbarCreated"), 0, 0);
  EXPECT_EQ(attempts, 1);
  EXPECT_FALSE(fireRetry());
}

}  // namespace

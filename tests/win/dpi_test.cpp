#include "desktop/dpi.h"

#include <gtest/gtest.h>

#include "desktop/helpers.h"

namespace {

// What the stand-ins for the system functions answer and were asked.
struct Probe {
  HRESULT result = S_OK;
  UINT dpiX = 0;
  int screen = 0;
  BOOL contextResult = FALSE;
  int contextCalls = 0, awareCalls = 0;
  DPI_AWARENESS_CONTEXT context = nullptr;
};
Probe probe;

HRESULT WINAPI fakeGetDpi(HMONITOR, int kind, UINT* x, UINT* y) {
  EXPECT_EQ(kind, 0);  // the effective DPI
  *x = probe.dpiX;
  *y = 1;  // never used
  return probe.result;
}
int fakeScreen() { return probe.screen; }
BOOL WINAPI fakeSetContext(DPI_AWARENESS_CONTEXT c) {
  ++probe.contextCalls;
  probe.context = c;
  return probe.contextResult;
}
BOOL WINAPI fakeSetAware() {
  ++probe.awareCalls;
  return TRUE;
}

TEST(MonitorDPI, FallsBackToTheScreenAndTo96) {
  struct Case {
    bool present;
    HRESULT result;
    UINT dpiX;
    int screen;
    int want;
  };
  const Case cases[] = {
      {true, S_OK, 144, 120, 144},     // the monitor's own DPI
      {true, E_FAIL, 144, 120, 120},   // failing: the screen
      {true, S_OK, 0, 120, 120},       // zero: the screen
      {true, E_FAIL, 144, 0, 96},      // and 96 when the screen says 0
      {false, S_OK, 144, 168, 168},    // absent: the screen
      {false, S_OK, 144, 0, 96},
  };
  for (const Case& c : cases) {
    probe = Probe{.result = c.result, .dpiX = c.dpiX, .screen = c.screen};
    EXPECT_EQ(monitorDPIWith(nullptr, c.present ? fakeGetDpi : nullptr, fakeScreen), c.want)
        << c.present << " " << c.result << " " << c.dpiX << " " << c.screen;
  }
}

// One monitor and no per-monitor scaling here: the monitor's DPI is the screen's.
TEST(MonitorDPI, RealMonitorHasTheScreensDpi) {
  const int screen = screenDpi();
  ASSERT_GT(screen, 0);
  EXPECT_EQ(monitorDPI(monitorAt(0, 0)), screen);
  EXPECT_EQ(monitorDPI(monitorAt(-5000, 9000)), screen) << "a point off every monitor takes the nearest";
}

TEST(SetDPIAware, PrefersPerMonitorV2) {
  probe = Probe{.contextResult = TRUE};
  setDPIAwareWith(fakeSetContext, fakeSetAware);
  EXPECT_EQ(probe.contextCalls, 1);
  EXPECT_EQ(probe.context, DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
  EXPECT_EQ(probe.awareCalls, 0);
}

TEST(SetDPIAware, FallsBackToSystemAwareness) {
  probe = Probe{.contextResult = FALSE};
  setDPIAwareWith(fakeSetContext, fakeSetAware);  // refused
  EXPECT_EQ(probe.awareCalls, 1);
  probe = Probe{};
  setDPIAwareWith(nullptr, fakeSetAware);  // absent
  EXPECT_EQ(probe.awareCalls, 1);
  setDPIAwareWith(nullptr, nullptr);  // neither: stays unaware, no crash
}

}  // namespace

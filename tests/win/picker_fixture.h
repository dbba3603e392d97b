#pragma once

// The popup's fixture: a small catalogue, fresh process-wide state and a
// picker record ready to draw or to create its window.
#include <gtest/gtest.h>

#include <string>

#include "desktop/app_state.h"
#include "desktop/toolkit.h"
#include "picker/picker.h"

// n entries "k0".."k<n-1>": the first half in "alpha", then "beta", the rest in "gamma".
inline std::string catalogueOf(int n) {
  std::string json = "[";
  for (int i = 0; i < n; ++i) {
    const char* cat = i < n / 2 ? "alpha" : i < n * 3 / 4 ? "beta" : "gamma";
    json += (i ? "," : "") + std::string(R"({"t":"k)") + std::to_string(i) + R"(","c":")" + cat +
            R"(","g":["fixture"],"l":[]})";
  }
  return json + "]";
}

// Loads n entries and resets settings, favourites, recent picks, palette, caches and picker.
inline void loadPickerState(int entries) {
  auto idx = loadIndex(catalogueOf(entries));
  ASSERT_TRUE(idx) << idx.error().message;
  app::index = std::move(*idx);
  app::setFavorites({});
  app::recent = {};
  app::settings = Settings{};
  currentPalette = *derivePalette("#3fa9f5");
  resetGDI();
  picker = pickerT{};
}

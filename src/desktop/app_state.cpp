/*
 * Defines the tray application's shared state, all empty at start; isOwnWindow first matches only
 * the message window.
 */
#include "desktop/app_state.h"

namespace app {

std::unique_ptr<const Index> index;
Settings settings;
Favorites favs;
FavoriteSet favSet;
Recent recent;
HINSTANCE hInstance = nullptr;
HWND msgHwnd = nullptr;
UINT taskbarCreatedMsg = 0;
bool hotkeyRegistered = false;
bool (*isOwnWindow)(HWND window) = [](HWND window) { return window == msgHwnd; };

void setFavorites(Favorites list) {
  favs = std::move(list);
  // Rebuilt from favs on every call, so the two always hold the same texts.
  favSet = FavoriteSet(favs.begin(), favs.end());
}

}  // namespace app

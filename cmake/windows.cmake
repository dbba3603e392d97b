# The Windows program: one GUI-subsystem executable. The portable geometry is
# already in the core library.
# Everything but the entry point, so Windows-side tests can link it too.
add_library(tindrel_desktop STATIC
  src/desktop/accessible.cpp
  src/desktop/app_state.cpp
  src/desktop/assets.cpp
  src/desktop/clipboard.cpp
  src/desktop/contrast.cpp
  src/desktop/dpi.cpp
  src/desktop/helpers.cpp
  src/desktop/icons.cpp
  src/desktop/paste.cpp
  src/desktop/png.cpp
  src/desktop/system_api.cpp
  src/desktop/text_cache.cpp
  src/desktop/timing.cpp
  src/desktop/toolkit.cpp
  src/desktop/tray.cpp
  src/desktop/tray_events.cpp
  src/picker/accessible.cpp
  src/picker/input.cpp
  src/picker/picker.cpp
  src/picker/render.cpp
  src/settingsui/accessible.cpp
  src/settingsui/check_box.cpp
  src/settingsui/hotkey_box.cpp
  src/settingsui/save.cpp
  src/settingsui/settings_proc.cpp
  src/settingsui/settings_window.cpp
  src/settingsui/start_with_windows.cpp
  src/app/hotkey.cpp
  src/app/msg_window.cpp
  src/app/settings_host.cpp
  src/app/startup.cpp
  src/app/theme.cpp
  src/app/tray_menu.cpp)
target_link_libraries(tindrel_desktop PUBLIC tindrel_core user32 gdi32 kernel32 shell32 advapi32 psapi)

# The tint mask and the fallback icon, made by tools/gen_icons.py, go into the executable.
set(TINDREL_TINT_MASK ${CMAKE_SOURCE_DIR}/assets/tint_mask.png)
set(TINDREL_ICON ${CMAKE_SOURCE_DIR}/assets/tindrel.ico)
set_source_files_properties(${CMAKE_SOURCE_DIR}/src/desktop/assets.cpp PROPERTIES
  COMPILE_DEFINITIONS "TINDREL_TINT_MASK=\"${TINDREL_TINT_MASK}\";TINDREL_ICON=\"${TINDREL_ICON}\""
  OBJECT_DEPENDS "${TINDREL_TINT_MASK};${TINDREL_ICON}")

add_executable(tindrel WIN32 src/app/main_windows.cpp)
target_link_libraries(tindrel PRIVATE tindrel_desktop)
target_link_options(tindrel PRIVATE -municode -s)

add_subdirectory(tests/win)
add_subdirectory(${CMAKE_SOURCE_DIR}/tests/e2e/probe ${CMAKE_BINARY_DIR}/tests/e2e/probe)

# Checks that the fonts used for kaomoji have a glyph for every catalogue character.
add_executable(glyph_check ${CMAKE_SOURCE_DIR}/tools/glyph_check/glyph_check.cpp)
target_link_libraries(glyph_check PRIVATE tindrel_core gdi32)
target_link_options(glyph_check PRIVATE -static -municode)

# The executable's resources: application icon (id 1), manifest and version record.
enable_language(RC)
set(TINDREL_RC ${CMAKE_SOURCE_DIR}/src/app/resources/tindrel.rc)
target_sources(tindrel PRIVATE ${TINDREL_RC})
set_property(SOURCE ${TINDREL_RC} APPEND PROPERTY INCLUDE_DIRECTORIES
  ${CMAKE_SOURCE_DIR}/src/app/resources ${CMAKE_SOURCE_DIR}/assets ${TINDREL_GENERATED})
set_property(SOURCE ${TINDREL_RC} APPEND PROPERTY OBJECT_DEPENDS
  ${CMAKE_SOURCE_DIR}/src/app/resources/tindrel.exe.manifest ${TINDREL_ICON} ${TINDREL_GENERATED}/tindrel_version.h)

# Accessibility (MSAA) and the controls' subclassing. uuid before oleacc: both
# define IID_IAccessible.
target_link_libraries(tindrel_desktop PUBLIC uuid oleacc ole32 oleaut32 comctl32 uxtheme)

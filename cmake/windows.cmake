# The Windows program: one GUI-subsystem executable.
add_executable(tindrel WIN32 src/app/main_windows.cpp)
target_link_libraries(tindrel PRIVATE tindrel_core shell32)
target_link_options(tindrel PRIVATE -municode -s)

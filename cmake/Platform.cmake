# Platform and compiler choices of the whole project, in one place.

if(WIN32)
  set(KELMOCUT_PLATFORM_WINDOWS ON)
else()
  set(KELMOCUT_PLATFORM_WINDOWS OFF)
endif()

# Warnings for the project's own targets (not for GoogleTest built from source).
add_library(kelmocut_options INTERFACE)
target_compile_options(kelmocut_options INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wcast-qual -Wformat=2 -Wundef
  -Wmissing-declarations
  $<$<COMPILE_LANGUAGE:CXX>:-Wnon-virtual-dtor -Woverloaded-virtual -Wold-style-cast>)
if(KELMOCUT_WERROR)
  target_compile_options(kelmocut_options INTERFACE -Werror)
endif()

if(KELMOCUT_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

if(KELMOCUT_FUZZ)
  # Everything is built with the fuzzer's coverage instrumentation; only the
  # fuzz targets link the fuzzer's main.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

if(KELMOCUT_PLATFORM_WINDOWS)
  # One self-contained executable: no libstdc++, libgcc or winpthread DLL beside it.
  add_link_options(-static)
  add_compile_definitions(UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0A00)
endif()

# A build whose programs are the same bytes wherever and whenever they are
# built (script/release turns it on): no folder of the machine inside the
# objects (__FILE__, debug information), and in Windows images no link time
# stamp. A date the compiler would embed (__DATE__) comes from
# SOURCE_DATE_EPOCH, which script/release sets to the commit's time.
if(KELMOCUT_REPRODUCIBLE)
  # The build folder last: it may lie inside the source folder, and the
  # compiler tries the maps from the last one given.
  add_compile_options(
    $<$<COMPILE_LANGUAGE:C,CXX>:-ffile-prefix-map=${PROJECT_SOURCE_DIR}=.>
    $<$<COMPILE_LANGUAGE:C,CXX>:-ffile-prefix-map=${PROJECT_BINARY_DIR}=build>)
  if(KELMOCUT_PLATFORM_WINDOWS)
    add_link_options(-Wl,--no-insert-timestamp)
  endif()
endif()

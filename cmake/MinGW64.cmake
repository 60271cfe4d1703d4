# Cross-builds for 64-bit Windows with Debian's MinGW-w64 (the posix thread model, for C++
# threads):
#   cmake -S . -B build/windows -DCMAKE_TOOLCHAIN_FILE=cmake/MinGW64.cmake \
#         -DVELMORA_WINDOWS_DEPS=DIR [-DVELMORA_WINEPREFIX=DIR]
# VELMORA_WINDOWS_DEPS is the folder that holds SDL2, SDL2_ttf, FreeType and GoogleTest built for
# Windows (scripts/windows-deps.sh builds it and prints its path). Libraries, headers, CMake
# packages and pkg-config files are looked up there and in the MinGW runtime only, never among
# the host's. VELMORA_WINEPREFIX is the Wine prefix the Windows programs run in at build and test
# time (tests, test discovery); without it Wine uses the caller's WINEPREFIX or ~/.wine.
# scripts/build-windows.sh does all of it.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(VELMORA_MINGW_TRIPLET x86_64-w64-mingw32)
# The -posix compilers by name, whatever the alternatives point to: the win32 thread model has
# no std::thread.
set(CMAKE_C_COMPILER ${VELMORA_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VELMORA_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${VELMORA_MINGW_TRIPLET}-windres)

# try_compile's test projects read this file again without the cache: the environment hands
# them the two folders.
foreach(folder VELMORA_WINDOWS_DEPS VELMORA_WINEPREFIX)
  if(${folder})
    set(ENV{${folder}} "${${folder}}")
  elseif(DEFINED ENV{${folder}})
    set(${folder} "$ENV{${folder}}")
  endif()
endforeach()
if(NOT VELMORA_WINDOWS_DEPS)
  message(FATAL_ERROR "VELMORA_WINDOWS_DEPS is not set: give -DVELMORA_WINDOWS_DEPS=DIR, "
                      "the folder scripts/windows-deps.sh prints (scripts/build-windows.sh does it)")
endif()
set(VELMORA_WINDOWS_DEPS "${VELMORA_WINDOWS_DEPS}" CACHE PATH
    "SDL2, SDL2_ttf, FreeType and GoogleTest built for Windows")
set(VELMORA_WINEPREFIX "${VELMORA_WINEPREFIX}" CACHE PATH "The Wine prefix the Windows programs run in")

set(CMAKE_FIND_ROOT_PATH ${VELMORA_WINDOWS_DEPS} /usr/${VELMORA_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config reads the dependency folder's .pc files alone. They locate themselves
# (prefix=${pcfiledir}/../..), so no sysroot is added to their paths. The libraries there are
# static: --static brings in what they need in turn (Windows system libraries, FreeType).
set(ENV{PKG_CONFIG_LIBDIR} "${VELMORA_WINDOWS_DEPS}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")
set(PKG_CONFIG_ARGN --static)
set(PKG_CONFIG_USE_CMAKE_PREFIX_PATH OFF)

# The program starts on a bare Windows: the C and C++ runtimes and winpthread are linked in,
# so it needs no MinGW DLL.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static-libgcc -static-libstdc++")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static-libgcc -static-libstdc++")

# Windows executables run under Wine at build and test time (CTest, gtest_discover_tests),
# quietly and without the Mono and Gecko installers a new prefix would ask for, through a
# script that starts again a run Wine ended before the program ran (run-under-wine.sh).
find_program(VELMORA_WINE wine)
if(VELMORA_WINE)
  set(VELMORA_WINE_ENV WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=)
  if(VELMORA_WINEPREFIX)
    list(APPEND VELMORA_WINE_ENV WINEPREFIX=${VELMORA_WINEPREFIX})
  endif()
  set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_COMMAND} -E env ${VELMORA_WINE_ENV}
      bash ${CMAKE_CURRENT_LIST_DIR}/run-under-wine.sh ${VELMORA_WINE})
endif()

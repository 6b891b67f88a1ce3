# Cross-compiles for 64-bit Windows with Debian's mingw-w64 (the posix threading variant, which Qt needs).
# DIALVPS_WIN64_PREFIX (a cache variable or the environment variable of that name) names the folder
# holding the cross-built Qt, curl and GoogleTest; scripts/setup-windows prints it.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)

set(mingw_triple x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${mingw_triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${mingw_triple}-g++-posix)
set(CMAKE_RC_COMPILER ${mingw_triple}-windres)
set(CMAKE_AR ${mingw_triple}-ar CACHE FILEPATH "")
set(CMAKE_RANLIB ${mingw_triple}-ranlib CACHE FILEPATH "")

if(NOT DIALVPS_WIN64_PREFIX AND DEFINED ENV{DIALVPS_WIN64_PREFIX})
  set(DIALVPS_WIN64_PREFIX "$ENV{DIALVPS_WIN64_PREFIX}")
endif()
# try_compile projects read this file again: hand the prefix on to them.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES DIALVPS_WIN64_PREFIX)

set(CMAKE_FIND_ROOT_PATH /usr/${mingw_triple} ${DIALVPS_WIN64_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# zlib links in statically, so no zlib1.dll has to be shipped.
set(ZLIB_USE_STATIC_LIBS ON)

# The cross-built Qt runs its tools (moc, rcc, uic) from the host's Qt of the same version.
set(QT_HOST_PATH /usr CACHE PATH "")
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake CACHE PATH "")

# ctest and try_run start the Windows programs through Wine.
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/lib/wine/wine64)

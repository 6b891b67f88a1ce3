# One target that carries the compile settings shared by every target of the project.
add_library(dialvps_settings INTERFACE)
# For C++ only: windres compiles the Windows resources with the same targets' options.
target_compile_options(dialvps_settings INTERFACE "$<$<COMPILE_LANGUAGE:CXX>:-Wall;-Wextra;-Wpedantic>")
if(DIALVPS_WERROR)
  target_compile_options(dialvps_settings INTERFACE "$<$<COMPILE_LANGUAGE:CXX>:-Werror>")
endif()
target_compile_definitions(dialvps_settings INTERFACE
  QT_NO_CAST_FROM_ASCII
  QT_NO_CAST_TO_ASCII
  QT_NO_URL_CAST_FROM_STRING
  QT_NO_NARROWING_CONVERSIONS_IN_CONNECT
  QT_NO_KEYWORDS)
if(DIALVPS_SANITIZE OR DIALVPS_FUZZ)
  target_compile_options(dialvps_settings INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(dialvps_settings INTERFACE -fsanitize=address,undefined)
endif()
if(DIALVPS_SANITIZE)
  # Q_ASSERT in every build type, and the standard library's bounds and precondition checks.
  target_compile_definitions(dialvps_settings INTERFACE QT_FORCE_ASSERTS _GLIBCXX_ASSERTIONS)
endif()
if(DIALVPS_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "DIALVPS_FUZZ needs clang++ (libFuzzer)")
  endif()
  # Coverage feedback for libFuzzer in every library; the targets link the fuzzer itself.
  target_compile_options(dialvps_settings INTERFACE -fsanitize=fuzzer-no-link)
endif()

# dialvps_add_windows_resources(TARGET): compiles packaging/windows/dialvps.rc.in into TARGET with
# windres: the icon IDI_ICON1, rendered from packaging/dialvps.svg at build time; the version
# information from the project version; the application manifest.
function(dialvps_add_windows_resources target)
  find_program(RSVG_CONVERT rsvg-convert REQUIRED)
  find_program(ICOTOOL icotool REQUIRED)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${target}-resources)
  file(MAKE_DIRECTORY ${out})

  # The sizes Windows picks from between 100 % and 200 % scale, 32-bit; the 256 px one stays PNG.
  set(svg ${PROJECT_SOURCE_DIR}/packaging/dialvps.svg)
  set(DIALVPS_ICON ${out}/dialvps.ico)
  set(render)
  set(bitmaps)
  foreach(size 16 20 24 32 40 48 64 256)
    list(APPEND render COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${out}/dialvps-${size}.png ${svg})
    if(size LESS 256)
      list(APPEND bitmaps ${out}/dialvps-${size}.png)
    endif()
  endforeach()
  add_custom_command(OUTPUT ${DIALVPS_ICON}
    ${render}
    COMMAND ${ICOTOOL} -c -o ${DIALVPS_ICON} ${bitmaps} --raw=${out}/dialvps-256.png
    DEPENDS ${svg}
    COMMENT "Rendering the Windows icon from dialvps.svg"
    VERBATIM)

  # Windows versions have four numbers: the ones the project version leaves out are 0.
  set(parts)
  foreach(part MAJOR MINOR PATCH TWEAK)
    if("${PROJECT_VERSION_${part}}" STREQUAL "")
      list(APPEND parts 0)
    else()
      list(APPEND parts ${PROJECT_VERSION_${part}})
    endif()
  endforeach()
  list(JOIN parts "," DIALVPS_VERSION_COMMAS)
  list(JOIN parts "." DIALVPS_VERSION_FOUR)

  set(DIALVPS_MANIFEST ${out}/dialvps.manifest)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/dialvps.manifest.in ${DIALVPS_MANIFEST} @ONLY)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/dialvps.rc.in ${out}/dialvps.rc @ONLY)
  target_sources(${target} PRIVATE ${out}/dialvps.rc ${DIALVPS_ICON})
  set_source_files_properties(${out}/dialvps.rc PROPERTIES OBJECT_DEPENDS "${DIALVPS_ICON};${DIALVPS_MANIFEST}")
endfunction()

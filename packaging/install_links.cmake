# Run at install time (install(CODE) sets PORTIVO_LINKS first): makes the
# symbolic links of the installation. PORTIVO_LINKS holds pairs "link|target";
# a link is below the installation prefix, a target is absolute or below the
# prefix. A target inside the prefix is linked relatively, so the tree still
# holds once moved (a package's staging folder); one outside it, such as
# Qt's translations under another prefix, absolutely.
get_filename_component(_prefix "${CMAKE_INSTALL_PREFIX}" ABSOLUTE)
foreach(_pair IN LISTS PORTIVO_LINKS)
  string(REPLACE "|" ";" _pair "${_pair}")
  list(GET _pair 0 _link)
  list(GET _pair 1 _target)
  set(_link "${_prefix}/${_link}")
  if(NOT IS_ABSOLUTE "${_target}")
    set(_target "${_prefix}/${_target}")
  endif()
  get_filename_component(_dir "${_link}" DIRECTORY)
  string(FIND "${_target}/" "${_prefix}/" _at)
  if(_at EQUAL 0)
    file(RELATIVE_PATH _target "${_dir}" "${_target}")
  endif()
  set(_staged "$ENV{DESTDIR}${_link}")
  get_filename_component(_staged_dir "${_staged}" DIRECTORY)
  file(MAKE_DIRECTORY "${_staged_dir}")
  message(STATUS "Installing: ${_staged} -> ${_target}")
  file(CREATE_LINK "${_target}" "${_staged}" SYMBOLIC)
  list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${_staged}")
endforeach()

# Collects the sources of one folder; new files are picked up without editing CMake.
function(kz_glob out folder)
  file(GLOB _srcs CONFIGURE_DEPENDS ${folder}/*.cpp)
  set(${out} ${_srcs} PARENT_SCOPE)
endfunction()

# Precompiled headers: the standard headers nearly every file of the engine
# and the game includes, and for the test programs the test framework too,
# are parsed once per library instead of once per file.
# GCC 12 does not silence warnings of the standard headers when they come
# from a precompiled header, and its optimiser raises false -Warray-bounds
# ones inside std::string; so optimised GCC builds parse them as usual.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND NOT CMAKE_BUILD_TYPE STREQUAL "Debug")
  set(KZ_PCH_DEFAULT OFF)
else()
  set(KZ_PCH_DEFAULT ON)
endif()
option(KZ_PCH "Precompile the common standard and test framework headers" ${KZ_PCH_DEFAULT})

set(KZ_PCH_STD <algorithm> <array> <cstdint> <cstdio> <cstdlib> <cstring> <functional> <map> <memory> <set>
    <string> <utility> <vector>)

# Libraries of several files: the standard headers.
function(kz_pch target)
  if(KZ_PCH)
    target_precompile_headers(${target} PRIVATE ${KZ_PCH_STD})
  endif()
endfunction()

# The test support library holds the test programs' header, which every test
# program then shares (kz_test_pch_reuse), so it is compiled once in all.
function(kz_test_pch target)
  if(KZ_PCH)
    target_precompile_headers(${target} PRIVATE ${KZ_PCH_STD} <gtest/gtest.h> <gmock/gmock.h> <filesystem>
                              <sstream> <fstream>)
  endif()
endfunction()

function(kz_test_pch_reuse target from)
  if(KZ_PCH)
    target_precompile_headers(${target} REUSE_FROM ${from})
  endif()
endfunction()

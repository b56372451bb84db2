# Makes the C++ table vx::factoryPresets from its text, FactoryPresets.txt (whose opening comment says how it reads),
# on the build machine for every target platform:
#     cmake -DINPUT=FactoryPresets.txt -DOUTPUT=FactoryPresets.cpp -P FactoryPresets.cmake
# A line that is not exactly of the text's shape stops the build, naming the line: the table is compiled as it
# stands, so nothing may be guessed. The compiler checks the count of presets against the count of slots.

set(row_names BD SD LT MT HT RS CP CH OH CC RC AC)
list(LENGTH row_names rows_per_pattern)
string(REPEAT "[.xX*]" 16 steps)
set(row_pattern "^    ([A-Z][A-Z]) (${steps}) (${steps}) (${steps}) (${steps})$")
# CMake keeps a list in one string, its items parted by ";", and takes "[", "]" and "\" as quoting. While the text
# is split into lines, ";" (which the sound lists use) stands as the control character 1, and the others, which the
# table never holds, as 2, so that a line holding one is refused.
string(ASCII 1 semicolon)
string(ASCII 2 quoting)
set(header_pattern "^slot ([0-9]+): ([A-Z0-9]+( [A-Z0-9]+)*) \\| ([A-Z]+( [A-Z]+)*) \\| ([1-9][0-9]*) BPM \\| \
shuffle ([0-9]) \\| ([a-z0-9_=.${semicolon}-]*)$")

file(READ "${INPUT}" text)
string(REPLACE "\r" "" text "${text}") # a checkout with Windows line ends
string(REPLACE ";" "${semicolon}" text "${text}")
string(REGEX REPLACE "[][\\]" "${quoting}" text "${text}")
string(REPLACE "\n" ";" lines "${text}")

# Stops the build at the line being read, and shows it.
function(refuse what)
  string(REPLACE "${semicolon}" ";" shown "${line}")
  message(FATAL_ERROR "${INPUT}:${number}: ${what}: ${shown}")
endfunction()

set(number 0)
set(presets 0)
set(row ${rows_per_pattern}) # the pattern row the next line holds; after the last row, a preset's line comes
set(body "")
foreach(line IN LISTS lines)
  math(EXPR number "${number} + 1")
  if(line STREQUAL "" OR line MATCHES "^#")
    if(row LESS rows_per_pattern AND line STREQUAL "")
      message(FATAL_ERROR "${INPUT}:${number}: slot ${presets} ends after ${row} of its ${rows_per_pattern} rows")
    endif()
    continue()
  endif()
  if(row EQUAL rows_per_pattern)
    if(NOT line MATCHES "${header_pattern}")
      refuse("not a preset's line \"slot N: NAME | GENRE | TEMPO BPM | shuffle S | SOUND LIST\"")
    endif()
    math(EXPR presets "${presets} + 1")
    if(NOT CMAKE_MATCH_1 EQUAL presets)
      refuse("slot ${presets} belongs here")
    endif()
    string(REPLACE "${semicolon}" ";" sounds "${CMAKE_MATCH_8}")
    set(fields "\"${CMAKE_MATCH_2}\", \"${CMAKE_MATCH_4}\", ${CMAKE_MATCH_6}, ${CMAKE_MATCH_7}, \"${sounds}\"")
    foreach(k 0 1 2 3)
      set(grid${k} "")
    endforeach()
    set(row 0)
    continue()
  endif()
  list(GET row_names ${row} row_name)
  if(NOT line MATCHES "${row_pattern}" OR NOT CMAKE_MATCH_1 STREQUAL row_name)
    refuse("not slot ${presets}'s row ${row_name}: four patterns of sixteen steps, each one of \".xX*\"")
  endif()
  foreach(k 0 1 2 3)
    math(EXPR match "${k} + 2")
    string(APPEND grid${k} "${CMAKE_MATCH_${match}}")
  endforeach()
  math(EXPR row "${row} + 1")
  if(row EQUAL rows_per_pattern)
    string(APPEND body "    { ${fields}, { \"${grid0}\", \"${grid1}\", \"${grid2}\", \"${grid3}\" } },\n")
  endif()
endforeach()
if(row LESS rows_per_pattern)
  message(FATAL_ERROR "${INPUT}: slot ${presets} ends after ${row} of its ${rows_per_pattern} rows")
endif()

file(WRITE "${OUTPUT}.new"
"// Made from FactoryPresets.txt by FactoryPresets.cmake when the project is built.

#include \"FactoryPresets.h\"

// clang-format off
namespace vx
{
static_assert(numFactoryPresets == ${presets}, \"FactoryPresets.txt holds one preset for each slot\");

const std::array<FactoryPreset, numFactoryPresets> factoryPresets { {
${body}} };
} // namespace vx
")
file(RENAME "${OUTPUT}.new" "${OUTPUT}")

# Runs the factory table's converter (CONVERTER) over copies of the committed text (TEXT), each broken in one
# place, in WORK, and fails unless each stops the build naming the broken line.
file(READ "${TEXT}" text)
file(MAKE_DIRECTORY "${WORK}")

# Each case replaces the first place of its _from with its _to.
set(cases step row name order quoting)
set(step_from "    SD ............x...")
set(step_to "    SD ............y...")
set(row_from "    MT ................ ................ ................ ...............X\n")
set(row_to "")
set(name_from "slot 1: HANGAR 4AM")
set(name_to "slot 1: HANGAR \"4AM")
set(order_from "slot 2:")
set(order_to "slot 3:")
set(quoting_from "bd_decay=0.44")
set(quoting_to "bd_decay=[0.44")

foreach(case IN LISTS cases)
  string(FIND "${text}" "${${case}_from}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${case}: \"${${case}_from}\" is not in ${TEXT}")
  endif()
  string(SUBSTRING "${text}" 0 ${at} before)
  string(REGEX MATCHALL "\n" breaks "${before}")
  list(LENGTH breaks line)
  math(EXPR line "${line} + 1")
  string(LENGTH "${${case}_from}" length)
  math(EXPR after "${at} + ${length}")
  string(SUBSTRING "${text}" ${after} -1 rest)
  file(WRITE "${WORK}/${case}.txt" "${before}${${case}_to}${rest}")

  execute_process(COMMAND "${CMAKE_COMMAND}" "-DINPUT=${WORK}/${case}.txt" "-DOUTPUT=${WORK}/${case}.cpp"
                          -P "${CONVERTER}"
                  RESULT_VARIABLE status ERROR_VARIABLE error)
  if(status EQUAL 0 OR NOT error MATCHES "${case}\\.txt:${line}:")
    message(FATAL_ERROR "${case}: the converter did not stop at line ${line} (status ${status}):\n${error}")
  endif()
endforeach()

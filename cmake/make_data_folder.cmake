# Makes the shipped data folder and the start-up marker table beside the executables,
# each only when it is not there yet. Once made they hold the engineer's projects and
# the first-start mark, so a build never replaces them; delete build/bin/DataBase (or
# program.db) to get a fresh one.
#   cmake -DCLI=... -DDATA_DIR=... -DPROGRAM_DB=... -DSOURCES=... -DSETTINGS=... -DLOG=... -P
set(have_folder FALSE)
if(EXISTS "${DATA_DIR}/Bank1.DB" OR EXISTS "${DATA_DIR}/Bank1.db")
  set(have_folder TRUE)
endif()

if(have_folder AND EXISTS "${PROGRAM_DB}")
  return()
endif()

set(target "${DATA_DIR}")
if(have_folder)
  # Only the marker table is missing: make a throw-away folder to get it.
  set(target "${DATA_DIR}.making")
  file(REMOVE_RECURSE "${target}")
endif()

set(program_db_args)
if(NOT EXISTS "${PROGRAM_DB}")
  set(program_db_args --program-db "${PROGRAM_DB}")
endif()

execute_process(
  COMMAND "${CLI}" mkdata "${target}" --demo --replace --sources "${SOURCES}"
          ${program_db_args} --settings "${SETTINGS}"
  OUTPUT_FILE "${LOG}"
  RESULT_VARIABLE result)
if(have_folder)
  file(REMOVE_RECURSE "${target}")
endif()
if(NOT result EQUAL 0)
  message(FATAL_ERROR "making the data folder failed (${result}); see ${LOG}")
endif()

# Run by cpack after it installed the files into its staging folder, before it packs them: signs
# the programs there (stripped by then, so the signature stays whole) with the club's certificate.
file(GLOB_RECURSE programs "${CPACK_TEMPORARY_DIRECTORY}/*.exe")
if(NOT programs)
    message(FATAL_ERROR "no program to sign in ${CPACK_TEMPORARY_DIRECTORY}")
endif()
execute_process(COMMAND "${CPACK_ADVENT_SIGN_SCRIPT}" ${programs} COMMAND_ERROR_IS_FATAL ANY)

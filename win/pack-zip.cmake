# Packs the portable zip from its staged folder so that one commit always gives the same bytes:
# the entries in sorted order, each dated by the build's time in UTC, with fixed modes and no
# owners or extra times.
#   cmake -DSTAGE=FOLDER -DOUTPUT=ZIP -DEPOCH=SECONDS -P pack-zip.cmake
file(GLOB_RECURSE entries LIST_DIRECTORIES true RELATIVE ${STAGE} ${STAGE}/*)
list(SORT entries)
set(listed)
foreach(entry IN LISTS entries)
  if(IS_DIRECTORY ${STAGE}/${entry} OR entry MATCHES "\\.exe$")
    file(CHMOD ${STAGE}/${entry} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
      GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  else()
    file(CHMOD ${STAGE}/${entry} PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
  endif()
  string(APPEND listed "${entry}\n")
endforeach()
execute_process(COMMAND touch -h -d @${EPOCH} ${entries} WORKING_DIRECTORY ${STAGE}
  COMMAND_ERROR_IS_FATAL ANY)
file(WRITE ${STAGE}.list "${listed}")
file(REMOVE ${OUTPUT})
# zip keeps a DOS time, which is local time; -X leaves out the owners and the exact times.
execute_process(COMMAND ${CMAKE_COMMAND} -E env TZ=UTC0 zip -q -X -@ ${OUTPUT}
  INPUT_FILE ${STAGE}.list WORKING_DIRECTORY ${STAGE} COMMAND_ERROR_IS_FATAL ANY)

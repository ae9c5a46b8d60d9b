# cmake -DASSETS=... -DOUTPUT=... -P PackagedDigests.cmake
# Writes the table of the SHA-256 of every packaged picture and sound, which the game checks
# before a decoder reads one: damaged bytes never reach stb_image or stb_vorbis. The
# file is rewritten only when its text changes.
file(GLOB_RECURSE files RELATIVE ${ASSETS} ${ASSETS}/*.png ${ASSETS}/*.ogg)
list(SORT files)
set(text "// Made by cmake/PackagedDigests.cmake from the assets folder; not to be edited.\n")
foreach(file IN LISTS files)
  file(SHA256 ${ASSETS}/${file} digest)
  string(APPEND text "{\"${file}\", \"${digest}\"},\n")
endforeach()
if(EXISTS ${OUTPUT})
  file(READ ${OUTPUT} old)
endif()
if(NOT "${old}" STREQUAL "${text}")
  file(WRITE ${OUTPUT} "${text}")
endif()

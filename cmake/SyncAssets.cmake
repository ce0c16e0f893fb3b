# Copies the authored assets into the build's asset folder (run with -P).
# Generated assets (sounds, fonts) live beside them and are left alone.
file(GLOB entries RELATIVE ${SRC} ${SRC}/*)
list(REMOVE_ITEM entries CMakeLists.txt)
foreach(entry ${entries})
  file(COPY ${SRC}/${entry} DESTINATION ${DST})
endforeach()

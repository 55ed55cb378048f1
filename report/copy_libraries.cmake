# Copies the fetched browser libraries (FROM) beside the programs (TO), or
# removes TO when FROM holds none, so that a build never inlines libraries
# that are no longer fetched.
if(EXISTS "${FROM}/libraries.txt")
  file(GLOB files "${FROM}/*")
  file(MAKE_DIRECTORY "${TO}")
  foreach(f ${files})
    get_filename_component(name "${f}" NAME)
    file(COPY_FILE "${f}" "${TO}/${name}" ONLY_IF_DIFFERENT)
  endforeach()
else()
  file(REMOVE_RECURSE "${TO}")
endif()

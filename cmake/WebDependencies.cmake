# The web build's libraries: built for wasm by scripts/setup-web from Debian's sources into
# FT_WEB_DEPS, under the same target names the desktop build finds on the system.
set(FT_WEB_DEPS "" CACHE PATH "Where scripts/setup-web put the wasm builds of pugixml and libvorbisfile")
if(NOT EXISTS "${FT_WEB_DEPS}/lib/libpugixml.a" OR NOT EXISTS "${FT_WEB_DEPS}/lib/libvorbisfile.a")
  message(FATAL_ERROR "FT_WEB_DEPS (${FT_WEB_DEPS}) lacks the wasm libraries; run scripts/setup-web first.")
endif()

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${FT_WEB_DEPS}/include)

add_library(pugixml::pugixml STATIC IMPORTED)
set_target_properties(pugixml::pugixml PROPERTIES IMPORTED_LOCATION ${FT_WEB_DEPS}/lib/libpugixml.a)
target_include_directories(pugixml::pugixml SYSTEM INTERFACE ${FT_WEB_DEPS}/include)

add_library(PkgConfig::VORBISFILE STATIC IMPORTED)
set_target_properties(PkgConfig::VORBISFILE PROPERTIES IMPORTED_LOCATION ${FT_WEB_DEPS}/lib/libvorbisfile.a)
target_include_directories(PkgConfig::VORBISFILE SYSTEM INTERFACE ${FT_WEB_DEPS}/include)

# Exceptions cross frames of the game; libc++ 13 offers coroutines only as std::experimental,
# which clang 14 flags as deprecated.
add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)

# Configures a small outer project that adds this one with add_subdirectory and
# builds one of its libraries, so the project keeps naming its own files relative
# to itself and not to whoever includes it.
# cmake -DBRON=<source> -DMAP=<scratch folder> -DGENERATOR=<generator> -DCXX=<compiler>
#       [-DLAUNCHER=<compiler launcher>] -P build_as_subproject.cmake
file(MAKE_DIRECTORY "${MAP}")
file(CONFIGURE OUTPUT "${MAP}/CMakeLists.txt" CONTENT [[
cmake_minimum_required(VERSION 3.25)
project(Buiten LANGUAGES CXX)
add_subdirectory("@BRON@" donavo)
]] @ONLY)
set(opties -DVYN_TESTS=OFF -DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_COMPILER=${CXX}")
if(LAUNCHER)
  list(APPEND opties "-DCMAKE_CXX_COMPILER_LAUNCHER=${LAUNCHER}")
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" -S "${MAP}" -B "${MAP}/build" -G "${GENERATOR}" ${opties}
                RESULT_VARIABLE fout)
if(fout)
  message(FATAL_ERROR "configuring as a subproject failed")
endif()
# The sending-module stand-in: it names sources and headers of another folder.
execute_process(COMMAND "${CMAKE_COMMAND}" --build "${MAP}/build" --target Zendaal2002
                RESULT_VARIABLE fout)
if(fout)
  message(FATAL_ERROR "building as a subproject failed")
endif()

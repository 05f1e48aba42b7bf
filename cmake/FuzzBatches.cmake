# veltor_fuzz_batches(<variable> <folder> <sources>...)
#
# The fuzz targets' sources as the translation units that compile them
# outside the fuzz build (the seed replay program, the clang check), into
# <variable>. Each source renames its entry points after itself, which
# keeps it out of CMake's unity batches (a source with definitions of its
# own stays out of them), and each alone costs a whole compile of the
# headers and templates it uses: 280 of them were a sixth of a fresh build.
# So they are batched here, VELTOR_UNITY_BATCH at a time, into files written
# to <folder>. A batch first includes every header its sources include, at
# file scope; each source then follows inside a namespace of its own with
# its entry points renamed, so that the helpers of two targets (each file's
# anonymous namespace) never meet, and the headers it includes again are
# already read. A source's includes are read when CMake runs, so a change of
# any source runs it again. With -DVELTOR_UNITY=OFF each compiles alone.
function(veltor_fuzz_batches variable folder)
  set(sources ${ARGN})
  if(NOT VELTOR_UNITY)
    foreach(source IN LISTS sources)
      get_filename_component(name "${source}" NAME_WE)
      set_property(SOURCE "${source}" APPEND PROPERTY COMPILE_DEFINITIONS
                   "LLVMFuzzerTestOneInput=VeltorReplay_${name}_Run" "LLVMFuzzerInitialize=VeltorReplay_${name}_Init")
    endforeach()
    set(${variable} ${sources} PARENT_SCOPE)
    return()
  endif()
  # A header that defines an entry point (LargeInputs.h) is read once per
  # batch, so the sources that include one compile alone.
  file(GLOB_RECURSE fuzz_headers CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/fuzz/*.h")
  set(entry_headers "")
  foreach(header IN LISTS fuzz_headers)
    file(STRINGS "${header}" entries REGEX "^extern \"C\" int LLVMFuzzer")
    if(entries)
      get_filename_component(header_name "${header}" NAME)
      list(APPEND entry_headers "${header_name}")
    endif()
  endforeach()
  set(replay_sources "")
  set(batched_sources "")
  foreach(source IN LISTS sources)
    get_filename_component(name "${source}" NAME_WE)
    set(alone OFF)
    foreach(header_name IN LISTS entry_headers)
      file(STRINGS "${source}" found REGEX "^#include \"([^\"]*/)?${header_name}\"")
      if(found)
        set(alone ON)
      endif()
    endforeach()
    if(alone)
      set_property(SOURCE "${source}" APPEND PROPERTY COMPILE_DEFINITIONS
                   "LLVMFuzzerTestOneInput=VeltorReplay_${name}_Run" "LLVMFuzzerInitialize=VeltorReplay_${name}_Init")
      list(APPEND replay_sources "${source}")
    else()
      list(APPEND batched_sources "${source}")
    endif()
  endforeach()
  set(batch_includes "")
  set(batch_body "")
  set(batch_count 0)
  set(batch 0)
  list(LENGTH batched_sources source_count)
  set(index 0)
  foreach(source IN LISTS batched_sources)
    get_filename_component(name "${source}" NAME_WE)
    get_filename_component(source_folder "${source}" DIRECTORY)
    file(STRINGS "${source}" lines REGEX "^#include ")
    foreach(line IN LISTS lines)
      # A header beside the source is named by its path; the others are
      # found on the include path, as the source finds them.
      if(line MATCHES "^#include \"([^\"]+)\"")
        set(header "${source_folder}/${CMAKE_MATCH_1}")
        if(EXISTS "${header}")
          set(line "#include \"${header}\"")
        endif()
      endif()
      string(APPEND batch_includes "${line}\n")
    endforeach()
    string(APPEND batch_body
           "namespace VeltorReplay_${name} {\n"
           "#define LLVMFuzzerTestOneInput VeltorReplay_${name}_Run\n"
           "#define LLVMFuzzerInitialize VeltorReplay_${name}_Init\n"
           "#include \"${source}\"\n"
           "#undef LLVMFuzzerTestOneInput\n"
           "#undef LLVMFuzzerInitialize\n"
           "} // namespace VeltorReplay_${name}\n")
    math(EXPR batch_count "${batch_count} + 1")
    math(EXPR index "${index} + 1")
    if(batch_count EQUAL VELTOR_UNITY_BATCH OR index EQUAL source_count)
      set(batch_file "${folder}/FuzzBatch${batch}.cpp")
      file(CONFIGURE OUTPUT "${batch_file}" @ONLY
           CONTENT "// Written by cmake/FuzzBatches.cmake.\n@batch_includes@\n@batch_body@")
      list(APPEND replay_sources "${batch_file}")
      set(batch_includes "")
      set(batch_body "")
      set(batch_count 0)
      math(EXPR batch "${batch} + 1")
    endif()
  endforeach()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${sources} ${fuzz_headers})
  set(${variable} ${replay_sources} PARENT_SCOPE)
endfunction()

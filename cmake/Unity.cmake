# Unity builds: a target's sources compiled in batches, each batch one
# generated file that includes several sources, so the Qt, GoogleTest and
# project headers are parsed once per batch instead of once per source (they
# are about three quarters of a source's compile time).
#
# CMake's own unity build does not fit this project, for two reasons:
#
# - Its batch files name the sources by absolute paths, so a clone in another
#   folder would take nothing from the compiler cache. These batch files name
#   them relative to the batch file, which lies in the build folder inside the
#   checkout: two clones generate byte-identical batch files.
#
# - Its batches are fixed runs of sources, while nearly every screen here keeps
#   helpers of the same names in its anonymous namespace (kLargura, s(),
#   declaracao(), ...). Two such sources in one batch either fail to compile
#   or, worse, one silently calls the other's helper (an overload that fits
#   better, or a name that hides the one it meant from a header). So a batch
#   here never holds two sources that declare the same name at namespace scope
#   -- counting the names of the project headers each includes, directly or
#   not, except that a name both take from the same header is shared -- and a
#   source joins a batch only if it opens every namespace the batch's earlier
#   sources open with `using namespace` (a directive reaches the sources after
#   it). The library headers (<...>) of a batch's sources are read before any
#   source, so no source's names reach them either.
#
# Names are read from the lines that start in the first column, the layout of
# this project: declarations at namespace scope are not indented. CMake runs
# again before a build whenever a source or a header changed, so a name added
# later cannot slip into a batch unseen.
#
# A source can still be kept out of the batches with the usual property:
#   set_source_files_properties(x.cpp PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
# Configure with -DEXPEDICAO_UNITY=OFF to compile every source on its own, and
# with -DEXPEDICAO_UNITY_EXPLAIN=ON to see why a source starts a new batch.

option(EXPEDICAO_UNITY "Compile each target's sources in batches" ON)
set(EXPEDICAO_UNITY_BATCH 8 CACHE STRING "Most sources in one batch")

set(_unity_ident "[A-Za-z_][A-Za-z0-9_]*")
# Where a quoted include is looked up, after the including file's own folder.
set(_unity_roots ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests ${CMAKE_SOURCE_DIR})

# Reads one file once (kept in global properties): the names it declares at
# namespace scope (defs), the names it brings in by using-declarations (uses),
# the namespaces it opens by using-directives (dirs), its library includes
# (incs) and the project headers it includes (hdrs).
function(_expedicao_unity_read file)
  get_property(done GLOBAL PROPERTY "unity_read:${file}" SET)
  if(done)
    return()
  endif()
  get_filename_component(own_dir ${file} DIRECTORY)
  file(STRINGS ${file} lines ENCODING UTF-8 REGEX "^[A-Za-z_#]")
  set(defs)
  set(uses)
  set(dirs)
  set(incs)
  set(hdrs)
  foreach(line IN LISTS lines)
    if(line MATCHES "^#[ \t]*include[ \t]*(<[^>]+>)")
      list(APPEND incs "${CMAKE_MATCH_1}")
    elseif(line MATCHES "^#[ \t]*include[ \t]*\"([^\"]+)\"")
      set(inc ${CMAKE_MATCH_1})
      foreach(root IN ITEMS ${own_dir} ${_unity_roots})
        if(EXISTS ${root}/${inc})
          get_filename_component(hdr ${root}/${inc} REALPATH)
          list(APPEND hdrs ${hdr})
          break()
        endif()
      endforeach()
    elseif(line MATCHES "^#")
    elseif(line MATCHES "^using[ \t]+namespace[ \t]+([A-Za-z0-9_:]+)")
      list(APPEND dirs ${CMAKE_MATCH_1})
    elseif(line MATCHES "^using[ \t]+[A-Za-z0-9_:]*::(${_unity_ident})[ \t]*(;|$)")
      list(APPEND uses ${CMAKE_MATCH_1})
    elseif(line MATCHES "^using[ \t]+(${_unity_ident})[ \t]*=")
      list(APPEND defs ${CMAKE_MATCH_1})
    elseif(line MATCHES "^(namespace|return|template|TEST|TYPED_TEST|INSTANTIATE|Q_)")
    elseif(line MATCHES "^(struct|class|union)[ \t]+${_unity_ident}[ \t]*;")
      # A forward declaration.
    elseif(line MATCHES "^((static|inline|constexpr|const|extern|thread_local)[ \t]+)*(struct|class|enum[ \t]+class|enum[ \t]+struct|enum|union)[ \t]+(${_unity_ident})")
      list(APPEND defs ${CMAKE_MATCH_4})
    elseif(line MATCHES "^[^(=;{]*[ \t*&>](${_unity_ident})[ \t]*([(=;{[]|$)")
      # A function or a variable; the definition of a class's member has a
      # qualified name and does not match.
      set(name ${CMAKE_MATCH_1})
      if(NOT name MATCHES "^(operator|const|final|override)$")
        list(APPEND defs ${name})
      endif()
    endif()
  endforeach()
  foreach(v defs uses dirs incs hdrs)
    list(REMOVE_DUPLICATES ${v})
    set_property(GLOBAL PROPERTY "unity_${v}:${file}" "${${v}}")
  endforeach()
  set_property(GLOBAL PROPERTY "unity_read:${file}" 1)
endfunction()

# The project headers a file includes, directly or not (in unity_all:<file>).
function(_expedicao_unity_headers file)
  get_property(done GLOBAL PROPERTY "unity_all:${file}" SET)
  if(done)
    return()
  endif()
  set_property(GLOBAL PROPERTY "unity_all:${file}" "")
  _expedicao_unity_read(${file})
  get_property(hdrs GLOBAL PROPERTY "unity_hdrs:${file}")
  set(all ${hdrs})
  foreach(hdr IN LISTS hdrs)
    _expedicao_unity_headers(${hdr})
    get_property(sub GLOBAL PROPERTY "unity_all:${hdr}")
    list(APPEND all ${sub})
  endforeach()
  list(REMOVE_DUPLICATES all)
  set_property(GLOBAL PROPERTY "unity_all:${file}" "${all}")
endfunction()

# expedicao_unity(target [BATCH n])
function(expedicao_unity target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "BATCH" "")
  if(NOT EXPEDICAO_UNITY)
    return()
  endif()
  if(NOT arg_BATCH)
    set(arg_BATCH ${EXPEDICAO_UNITY_BATCH})
  endif()
  get_target_property(srcs ${target} SOURCES)
  get_target_property(src_dir ${target} SOURCE_DIR)
  set(batch_dir ${CMAKE_BINARY_DIR}/unity/${target})

  set(batched)
  foreach(src IN LISTS srcs)
    get_filename_component(abs ${src} ABSOLUTE BASE_DIR ${src_dir})
    get_source_file_property(generated ${abs} GENERATED)
    get_source_file_property(skip ${abs} SKIP_UNITY_BUILD_INCLUSION)
    if(abs MATCHES "\\.cpp$" AND NOT generated AND NOT skip)
      list(APPEND batched ${abs})
    endif()
  endforeach()
  list(LENGTH batched count)
  if(count LESS 2)
    return()
  endif()
  list(SORT batched)

  # Source i's names as name=origin pairs in names_i: the origin of its own
  # names is "." (".<source>" once in a batch), of a header's names the
  # header, of a using-declaration "=". Then the order: fewer
  # using-directives first, then by path.
  set(order)
  set(watched ${batched})
  set(i 0)
  foreach(abs IN LISTS batched)
    _expedicao_unity_read(${abs})
    _expedicao_unity_headers(${abs})
    get_property(defs GLOBAL PROPERTY "unity_defs:${abs}")
    get_property(uses GLOBAL PROPERTY "unity_uses:${abs}")
    get_property(dirs_${i} GLOBAL PROPERTY "unity_dirs:${abs}")
    get_property(incs_${i} GLOBAL PROPERTY "unity_incs:${abs}")
    get_property(hdrs GLOBAL PROPERTY "unity_all:${abs}")
    list(APPEND watched ${hdrs})
    set(names_${i})
    set(declared)
    foreach(hdr IN LISTS hdrs)
      get_property(hdefs GLOBAL PROPERTY "unity_defs:${hdr}")
      list(APPEND declared ${hdefs})
      foreach(name IN LISTS hdefs)
        list(APPEND names_${i} "${name}=${hdr}")
      endforeach()
    endforeach()
    foreach(name IN LISTS defs)
      # The definition of what a header declares is not the source's own.
      if(NOT name IN_LIST declared)
        list(APPEND names_${i} "${name}=.")
      endif()
    endforeach()
    foreach(name IN LISTS uses)
      list(APPEND names_${i} "${name}==")
    endforeach()
    list(LENGTH dirs_${i} ndirs)
    string(LENGTH "${i}" digits)
    string(SUBSTRING "000${i}" ${digits} 3 padded)
    list(APPEND order "${ndirs}-${padded}")
    math(EXPR i "${i} + 1")
  endforeach()
  list(REMOVE_DUPLICATES watched)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${watched})
  list(SORT order)

  # First fit: each source goes to the first batch it can join. Batch b keeps
  # in at_b_<name> the origins of each name its sources see.
  set(nbatches 0)
  foreach(entry IN LISTS order)
    set(why "size or using-directives")
    string(REGEX REPLACE "^[0-9]+-0*([0-9])" "\\1" i "${entry}")
    set(chosen -1)
    set(b 0)
    while(b LESS nbatches)
      list(LENGTH files_${b} size)
      set(fits TRUE)
      if(size GREATER_EQUAL arg_BATCH)
        set(fits FALSE)
      endif()
      foreach(ns IN LISTS dirs_batch_${b})
        if(NOT fits OR NOT ns IN_LIST dirs_${i})
          set(fits FALSE)
          break()
        endif()
      endforeach()
      if(fits)
        foreach(pair IN LISTS names_${i})
          string(FIND "${pair}" "=" eq)
          string(SUBSTRING "${pair}" 0 ${eq} name)
          math(EXPR eq "${eq} + 1")
          string(SUBSTRING "${pair}" ${eq} -1 origin)
          # A source's own name clashes with any other origin. A header's
          # name clashes with the same name from a source or another header,
          # unless the batch already has it from this header. A
          # using-declaration (of a name some header declares) clashes only
          # with a source's own name.
          if(NOT origin IN_LIST at_${b}_${name})
            foreach(other IN LISTS at_${b}_${name})
              if(origin STREQUAL "." OR other MATCHES "^[.]" OR NOT (other STREQUAL "=" OR origin STREQUAL "="))
                set(fits FALSE)
                set(why "${name} (${origin} / ${other})")
                break()
              endif()
            endforeach()
          endif()
          if(NOT fits)
            break()
          endif()
        endforeach()
      endif()
      if(fits)
        set(chosen ${b})
        break()
      endif()
      math(EXPR b "${b} + 1")
    endwhile()
    list(GET batched ${i} abs)
    if(chosen EQUAL -1)
      set(chosen ${nbatches})
      math(EXPR nbatches "${nbatches} + 1")
      if(EXPEDICAO_UNITY_EXPLAIN AND chosen GREATER 0)
        message(STATUS "${target}: ${abs} starts batch ${chosen}; last clash: ${why}")
      endif()
    endif()
    list(APPEND files_${chosen} ${abs})
    list(APPEND dirs_batch_${chosen} ${dirs_${i}})
    list(APPEND incs_batch_${chosen} ${incs_${i}})
    foreach(pair IN LISTS names_${i})
      string(FIND "${pair}" "=" eq)
      string(SUBSTRING "${pair}" 0 ${eq} name)
      math(EXPR eq "${eq} + 1")
      string(SUBSTRING "${pair}" ${eq} -1 origin)
      if(origin STREQUAL ".")
        set(origin ".${abs}")
      endif()
      if(NOT origin IN_LIST at_${chosen}_${name})
        list(APPEND at_${chosen}_${name} ${origin})
      endif()
    endforeach()
  endforeach()

  # A batch file: first the library headers of all its sources, then the
  # sources. A source alone in its batch is compiled as it is.
  set(batch_files)
  set(alone)
  set(b 0)
  while(b LESS nbatches)
    list(LENGTH files_${b} size)
    if(size EQUAL 1)
      list(APPEND alone ${files_${b}})
    else()
      set(content "// Generated by cmake/Unity.cmake: sources compiled as one.\n")
      list(REMOVE_DUPLICATES incs_batch_${b})
      foreach(inc IN LISTS incs_batch_${b})
        string(APPEND content "#include ${inc}\n")
      endforeach()
      foreach(abs IN LISTS files_${b})
        file(RELATIVE_PATH rel ${batch_dir} ${abs})
        string(APPEND content "#include \"${rel}\"\n")
      endforeach()
      file(CONFIGURE OUTPUT ${batch_dir}/batch_${b}.cpp CONTENT "${content}" @ONLY)
      list(APPEND batch_files ${batch_dir}/batch_${b}.cpp)
    endif()
    math(EXPR b "${b} + 1")
  endwhile()

  # The batched sources leave the target's list (their batch compiles them;
  # another target may still compile the same file on its own).
  set(rest)
  foreach(src IN LISTS srcs)
    get_filename_component(abs ${src} ABSOLUTE BASE_DIR ${src_dir})
    if(NOT abs IN_LIST batched OR abs IN_LIST alone)
      list(APPEND rest ${src})
    endif()
  endforeach()
  set_property(TARGET ${target} PROPERTY SOURCES ${rest} ${batch_files})
endfunction()

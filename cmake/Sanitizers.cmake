# The sanitizer builds: -DQNF22_ASAN=ON (AddressSanitizer with UndefinedBehaviorSanitizer, LeakSanitizer
# at exit) or -DQNF22_TSAN=ON (ThreadSanitizer), each in a build folder of its own (scripts/sanitize).
#
# One compiler builds everything there, the build's: the tests otherwise compile with clang (above), and
# code of two compilers under one sanitizer does not agree. GCC's and clang's ASan mark the cookie of an
# array new differently, so a QHash's span array made by the library (GCC) and read by a test (clang)
# was reported as an overflow that is none; and the two ThreadSanitizer runtimes' entry points differ,
# so a test program did not link at all.
#
# The whole build compiles lightly optimised (-O1, over the build type's -O3: the sanitizers' own
# advice, and a cold build of both at about half the CPU) with line tables and frame pointers, so that
# a report names file and line. Every report ends the program with a failure: UBSan does not go on
# after its first (-fno-sanitize-recover), ASan stops at its first, TSan and LSan exit non-zero. GCC's
# "undefined" leaves out a double converted to an integer it cannot hold: float-cast-overflow adds it.
#
# The options the runtimes start with are compiled into every program (cmake/sanitizers/defaults.cpp),
# so a test program run by hand or by ctest reports as scripts/sanitize's run does; the suppression
# files next to it name only reports inside uninstrumented system libraries, each with its reason.
option(QNF22_ASAN "Build everything with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(QNF22_TSAN "Build everything with ThreadSanitizer" OFF)
set(QNF22_SANITIZED OFF)
if(QNF22_ASAN AND QNF22_TSAN)
  message(FATAL_ERROR "QNF22_ASAN and QNF22_TSAN are two builds: give each its own build folder")
endif()
if(QNF22_ASAN OR QNF22_TSAN)
  set(QNF22_SANITIZED ON)
  if(QNF22_ASAN)
    set(flags -fsanitize=address,undefined,float-cast-overflow
      -fno-sanitize-recover=undefined,float-cast-overflow)
  else()
    set(flags -fsanitize=thread)
  endif()
  add_compile_options(${flags} -O1 -g1 -fno-omit-frame-pointer)
  add_link_options(${flags})
  # The runtimes' starting options, linked into every program made after this point (the library too,
  # whose archive adds them to no program that has them already).
  set(dir ${CMAKE_CURRENT_LIST_DIR}/sanitizers)
  add_library(qnf22_sanitizer_defaults OBJECT ${dir}/defaults.cpp)
  target_compile_definitions(qnf22_sanitizer_defaults PRIVATE
    QNF22_LSAN_SUPPRESSIONS="${dir}/lsan.supp" QNF22_TSAN_SUPPRESSIONS="${dir}/tsan.supp")
  link_libraries(qnf22_sanitizer_defaults)
endif()

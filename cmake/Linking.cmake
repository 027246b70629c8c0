# Links are the build's peak of memory: each test binary carries the whole engine, framework and
# app core, several hundred megabytes with debug information under the sanitizers. LLD links
# them in a fraction of the time and memory of the default linker, and a job pool sized to the
# machine's memory keeps ninja from starting more of them at once than fit.
include(CheckLinkerFlag)
find_program(PEMLO_LLD NAMES ld.lld)
if(PEMLO_LLD)
    check_linker_flag(CXX "-fuse-ld=lld" PEMLO_HAS_LLD)
    if(PEMLO_HAS_LLD)
        add_link_options(-fuse-ld=lld)
    endif()
endif()

set(PEMLO_MIB_PER_LINK 6144 CACHE STRING "Memory to reserve for each concurrent link, in MiB")
cmake_host_system_information(RESULT pemlo_total_mib QUERY TOTAL_PHYSICAL_MEMORY)
math(EXPR pemlo_links "${pemlo_total_mib} / ${PEMLO_MIB_PER_LINK}")
if(pemlo_links LESS 1)
    set(pemlo_links 1)
endif()
set_property(GLOBAL APPEND PROPERTY JOB_POOLS pemlo_link=${pemlo_links})
set(CMAKE_JOB_POOL_LINK pemlo_link)

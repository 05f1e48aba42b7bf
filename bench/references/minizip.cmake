# minizip: a reference of the zip reader benchmark. Linked by library only:
# its headers are included as <minizip/unzip.h>, since its own include
# folder holds a zip.h that would hide libzip's.
find_library(MINIZIP_LIBRARY minizip REQUIRED)
target_link_libraries(veltor-bench PRIVATE ${MINIZIP_LIBRARY})

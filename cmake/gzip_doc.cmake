# cmake -DIN=FILE -DOUT=FILE.gz -P gzip_doc.cmake: compresses as Debian keeps its documents
# (gzip -9n: best compression, no name or time inside, the same bytes on every build).
execute_process(COMMAND gzip -9nc ${IN} OUTPUT_FILE ${OUT}.tmp RESULT_VARIABLE _r)
if(NOT _r EQUAL 0)
  file(REMOVE ${OUT}.tmp)
  message(FATAL_ERROR "cannot compress ${IN} with gzip")
endif()
file(RENAME ${OUT}.tmp ${OUT})

# Makes the page's service worker from web/service_worker.js: its cache is named after a digest of
# the page's files, and it lists them, so that a new version of any file is a new cache.
#
#   cmake -DSOURCE=web/service_worker.js -DOUTPUT=build-web/service_worker.js -DFOLDER=build-web
#         -DFILES="index.html page.css ..." -P page_digest.cmake

separate_arguments(file_names UNIX_COMMAND "${FILES}")
set(digests "")
foreach(name IN LISTS file_names)
  file(SHA256 ${FOLDER}/${name} digest)
  string(APPEND digests "${digest} ${name}\n")
endforeach()
string(SHA256 page_digest "${digests}")
string(SUBSTRING ${page_digest} 0 16 KAT_PAGE_DIGEST)
set(KAT_PAGE_FILES "${FILES}")
configure_file(${SOURCE} ${OUTPUT} @ONLY)

# Writes the site's service worker with the list of the site's files and a cache name made of
# their hash: any change to any file makes a new cache. Run as a script:
#   cmake -DSITE=<site folder> -DTEMPLATE=<service-worker.js.in> -DFILES="a;b;..." -P SiteVersion.cmake
set(hashes "")
set(quoted "")
foreach(name ${FILES})
  file(SHA256 ${SITE}/${name} hash)
  string(APPEND hashes "${name} ${hash}\n")
  list(APPEND quoted "'${name}'")
endforeach()
string(SHA256 version "${hashes}")
string(SUBSTRING ${version} 0 16 LAPINOR_SITE_VERSION)
list(JOIN quoted ", " LAPINOR_SITE_FILES)
configure_file(${TEMPLATE} ${SITE}/service-worker.js @ONLY)

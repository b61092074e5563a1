# Writes the page, with the sizes of the program and data its loading bar counts, and the
# service worker beside them with the build's own cache name: a digest of the files it caches,
# so that a new build replaces the old cache and an unchanged one keeps it. Run with
# -DPAGE=index.html -DTEMPLATE=sw.js -DSITE=<the build's folder>.
file(SIZE "${SITE}/driftwalk.wasm" DRIFTWALK_WASM_BYTES)
file(SIZE "${SITE}/driftwalk.data" DRIFTWALK_DATA_BYTES)
configure_file("${PAGE}" "${SITE}/index.html" @ONLY)
set(digest_text "")
foreach(file index.html driftwalk.js driftwalk.wasm driftwalk.data manifest.webmanifest
        icon-192.png icon-512.png)
    if(NOT EXISTS "${SITE}/${file}")
        message(FATAL_ERROR "web build: ${SITE}/${file} is missing for the service worker")
    endif()
    file(SHA256 "${SITE}/${file}" one)
    string(APPEND digest_text "${one}")
endforeach()
string(SHA256 digest "${digest_text}")
string(SUBSTRING "${digest}" 0 16 DRIFTWALK_BUILD)
configure_file("${TEMPLATE}" "${SITE}/sw.js" @ONLY)

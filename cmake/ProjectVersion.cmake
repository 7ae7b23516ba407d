# add_version_resource(TARGET NAME DESCRIPTION): the version resource (product
# name, version, description) and the application manifest of a program.
set(PRODUCT_NAME "About Box and Alarm Clock" CACHE STRING "Product name in the version resources")
set(ABOUT_COMPANY "The Authors" CACHE STRING "Company name in the version resources")

function(add_version_resource target name description)
  set(VR_NAME ${name})
  set(VR_DESCRIPTION ${description})
  set(VR_MANIFEST ${CMAKE_CURRENT_BINARY_DIR}/${name}.manifest)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/app.manifest.in ${VR_MANIFEST} @ONLY)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/version.rc.in
                 ${CMAKE_CURRENT_BINARY_DIR}/${name}_version.rc @ONLY)
  target_sources(${target} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/${name}_version.rc)
endfunction()

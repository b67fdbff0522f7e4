# speech-dispatcher's client library (libspeechd, Debian's libspeechd-dev), found through its
# pkg-config file, as find_package(Speechd) so that CMAKE_DISABLE_FIND_PACKAGE_Speechd and
# CMAKE_REQUIRE_FIND_PACKAGE_Speechd take it as they take the other optional packages.
# Defines Speechd_FOUND and the target Speechd::Speechd.
find_package(PkgConfig QUIET)
if(PKG_CONFIG_FOUND)
  pkg_check_modules(PC_SPEECHD QUIET IMPORTED_TARGET speech-dispatcher)
endif()
include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(Speechd REQUIRED_VARS PC_SPEECHD_LINK_LIBRARIES VERSION_VAR PC_SPEECHD_VERSION)
if(Speechd_FOUND AND NOT TARGET Speechd::Speechd)
  add_library(Speechd::Speechd ALIAS PkgConfig::PC_SPEECHD)
endif()

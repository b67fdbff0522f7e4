# What each test needs, as its ctest labels, so that a run can pick what the machine has:
#   unit      none of the others, and fast (`ctest --preset unit`)
#   program   a whole program: the binary, or the program's code run in this process
#   window    SDL running: its window on a display (Xvfb) or its sound output
#   terminal  a pseudo-terminal or tmux
#   printer   a CUPS scheduler, or a print server of the test's own that libcups talks to
# A test may have several. Each GoogleTest binary has a default and a list of exceptions: a
# label set (labels joined by commas) followed by the suites (`Suite`) or tests
# (`Suite.Name*`) that have it instead. A binary with no entry here stops the configure.

set(pcquiz_labels_platform_tests unit
  program HeadlessStart
  terminal EndSignals
  printer CupsPrinterTest SilentSpool
  window SpeakerOutput SoundDeviceTest)

set(pcquiz_labels_plumw10_tests program
  unit BankFailures BankItems BankRecords PadRecord EmbeddedBank ButtonLooks FrameEdges
       PointerCells QuizConsole Listings FileListing FileListingFolder ListingAnswer
       PrinterListing PrinterListingFailure PageCopy PageCopyPrinterFailure PercentRight
       RatingTable EndOfBank NumberConversion TuneArticulation TuneDuration TuneNotation
       TunePitch TuneWorkedValues TunePlayer AnswerFeedback FinishTunes SoundSwitch TuneEffects
       TuneTable TuneHeadless
  printer CopyOnASpool
  program,printer CopyInTheQuizOnASpool CopyFaults.APrintServerThatNeverAnswers*)

set(pcquiz_labels_snarlgt_tests program
  unit Backgrounds BankReader BankText ButtonBoxes HitAreas JumpNumber PixelText PointerSetUp
       PointerStatus)

set(pcquiz_labels_sdl_tests window
  unit KeyMapping ScreenshotFile PicturesFolder WindowState RendererVerdict RendererVerdictFile)

set(pcquiz_labels_web_tests unit)

set(pcquiz_labels_terminal_tests terminal
  unit InputDecoder ScreenPainter TerminalSignals
  program,terminal StalledTerminal)

set(pcquiz_labels_desktop_tests unit)
set(pcquiz_labels_bare_tests program
  unit NoPrintQueues.TheDefaultPrinter* NoPrintQueues.AFileOnLptOne* NoPngFiles.APngFileAskedFor* NoSpeech)
set(pcquiz_labels_support_tests unit)

# Discovers the tests of a GoogleTest binary and labels them from its entry above, when ctest
# reads the discovered list: the only place the names of the tests are known. Each test gets
# its labels once (ctest adds to a test's labels, it never replaces them).
function(pcquiz_discover_tests target)
  if(NOT DEFINED pcquiz_labels_${target})
    message(FATAL_ERROR "tests/test_labels.cmake has no labels for ${target}")
  endif()
  set(entry ${pcquiz_labels_${target}})
  list(POP_FRONT entry default_labels)
  string(REPLACE "," ";" default_labels "${default_labels}")
  gtest_discover_tests(${target} NO_PRETTY_VALUES DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)

  set(script "# Written by tests/test_labels.cmake: the exceptions to ${target}'s labels.\n")
  string(APPEND script "foreach(test IN LISTS ${target}_TESTS)\n")
  set(labels "")
  set(keyword if)
  foreach(item IN LISTS entry)
    if(item MATCHES "^(unit|program|window|terminal|printer)(,(unit|program|window|terminal|printer))*$")
      string(REPLACE "," ";" labels "${item}")
      continue()
    endif()
    if(labels STREQUAL "")
      message(FATAL_ERROR "tests/test_labels.cmake: ${target}: '${item}' comes before any label")
    endif()
    # Parameterised suites are named Prefix/Suite.Name/Index. The dots are escaped twice:
    # once for the regular expression, once for the script that holds it.
    if(NOT item MATCHES "\\.")
      string(APPEND item ".*")
    endif()
    string(REPLACE "." "\\\\." pattern "${item}")
    string(REPLACE "*" ".*" pattern "${pattern}")
    string(APPEND script "  ${keyword}(test MATCHES \"^([^/]*/)?${pattern}$\")\n"
                         "    set_tests_properties(\"\${test}\" PROPERTIES LABELS \"${labels}\")\n")
    set(keyword elseif)
  endforeach()
  set(default_line "set_tests_properties(\"\${test}\" PROPERTIES LABELS \"${default_labels}\")\n")
  if(keyword STREQUAL "elseif")
    string(APPEND script "  else()\n    ${default_line}  endif()\n")
  else()
    string(APPEND script "  ${default_line}")
  endif()
  string(APPEND script "endforeach()\n")
  set(script_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_labels.cmake")
  file(WRITE "${script_file}" "${script}")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${script_file}")
endfunction()

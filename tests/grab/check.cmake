# Runs PROGRAM with EDITION in FOLDER, and checks its exit status, what it prints and what it writes.

function(expect_run status pattern)
  file(REMOVE_RECURSE ${FOLDER})
  file(MAKE_DIRECTORY ${FOLDER})
  execute_process(COMMAND ${PROGRAM} --edition ${EDITION} ${ARGN} WORKING_DIRECTORY ${FOLDER}
                  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT result STREQUAL status OR NOT output MATCHES "${pattern}")
    message(SEND_ERROR "'${ARGN}' should exit with ${status} and print '${pattern}'. It gave ${result}:\n${output}")
  endif()
endfunction()

function(expect_files)
  file(GLOB_RECURSE files RELATIVE ${FOLDER} ${FOLDER}/*)
  if(NOT "${files}" STREQUAL "${ARGN}")
    message(SEND_ERROR "expected the files '${ARGN}', found '${files}'")
  endif()
endfunction()

function(expect_picture name header sample_bytes)
  expect_files(${name})
  string(LENGTH "${header}" header_bytes)
  string(HEX "${header}" header)
  file(READ ${FOLDER}/${name} start LIMIT ${header_bytes} HEX)
  file(SIZE ${FOLDER}/${name} size)
  math(EXPR expected_size "${header_bytes} + ${sample_bytes}")
  if(NOT start STREQUAL header OR NOT size EQUAL expected_size)
    message(SEND_ERROR "${name} starts with ${start} and has ${size} bytes, not ${header} and ${expected_size}")
  endif()
endfunction()

expect_run(0 "Opened .*Frame 3")
expect_files(frames/frame-0001.pgm frames/frame-0002.pgm frames/frame-0003.pgm)

expect_run(0 "Frame 1" --device 2 --color-space rgb --width 320 --height 240 --frames 1 --async --output out)
expect_picture(out/frame-0001.ppm "P6\n320 240\n255\n" "320 * 240 * 3")

expect_run(0 "Frame 1" --bits=12 --width=320 --height=240 --frames=1)
expect_picture(frames/frame-0001.pgm "P5\n320 240\n4095\n" "320 * 240 * 2")

expect_run(1 "5326 \\(ACQ_ERR_WRONG_VALUE\\).*Invalid value for Generic parameter" --generic num_buffers=1)
expect_run(2 "unknown option '--colour'" --colour)
expect_run(2 "--frames: expected an integer" --frames many)
expect_run(2 "--set: expected NAME=VALUE" --set grab_timeout)

expect_run(0 "device:1 camera_type:VX124x-M [^\n]*\ndevice:2 camera_type:VX524x-C " --list)
expect_files()

expect_run(0 "grab_timeout = 700.*volatile = \"enable\".*frame_number = 2"
           --set grab_timeout=700 --set volatile=enable --frames 2
           --get grab_timeout --get volatile --get frame_number)
expect_run(1 "cannot set grab_timeout to 99: .*5326.*could only be set between" --set grab_timeout=99)
expect_run(1 "cannot get unknown: .*5321" --get unknown)

string(JOIN ".*" listing "do_abort_grab \\(write-only\\)" "grab_timeout = 5000" "range: 100, 214748360, 10, 5000"
            "description: \"Amount of milliseconds" "volatile = \"disable\"" "values: \"disable\", \"enable\"")
expect_run(0 "${listing}" --parameters)
expect_files()

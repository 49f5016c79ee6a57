if(engine_platform_tests_TESTS)
  set_tests_properties(${engine_platform_tests_TESTS} PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
endif()

cmake_minimum_required(VERSION 3.16)
project(Demo LANGUAGES CXX)

#[[ A bracket comment
    over two lines ]]
set(SOURCES main.cpp "util #not a comment.cpp")  # a line comment
if(WIN32 OR APPLE)
  message(STATUS "Building for ${CMAKE_SYSTEM_NAME} with \"quotes\"")
endif()
add_executable(demo ${SOURCES})

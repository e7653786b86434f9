# WebAssembly with Debian's emscripten (make web): its own platform file sets the compilers and the
# system; exceptions are on, since the engine reports faults and input errors by throwing, as
# WebAssembly exceptions: no call inside a try block then goes out through JavaScript and back.
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

# Link-time optimisation inlines the arithmetic across its files: a calculation runs about 5 % faster
# and the engine is an eighth smaller.
set(CMAKE_CXX_FLAGS_INIT "-fwasm-exceptions -flto")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fwasm-exceptions -flto")

# emcc's JavaScript optimizer needs acorn, which Debian keeps where only Debian's node looks.
set(CMAKE_CXX_LINKER_LAUNCHER env NODE_PATH=/usr/share/nodejs)

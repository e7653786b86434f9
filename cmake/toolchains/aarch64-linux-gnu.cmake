# Cross build for 64-bit ARM Linux with Debian's cross compiler and arm64 multiarch packages
# (scripts/install-deps-arm64); the built programs and tests run under qemu-aarch64.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

# Libraries and CMake packages come from /usr/lib/aarch64-linux-gnu, which CMake searches by the
# compiler's library architecture; pkg-config must read the arm64 .pc files only.
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")

# moc, uic and rcc are the host's (qt6-base-dev-tools serves every architecture).
set(QT_HOST_PATH /usr)

# qemu-user is named here because binfmt_misc may not be registered (containers).
find_program(PARVEK_QEMU_AARCH64 qemu-aarch64 REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${PARVEK_QEMU_AARCH64})

set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE arm64)

# Sourced by the test scripts that start built programs themselves. A cross build's tests set
# PARVEK_EMULATOR (such as qemu-aarch64); "${emulator[@]}" PROGRAM then runs a built program through
# it, and runs it directly when there is none.
read -r -a emulator <<<"${PARVEK_EMULATOR:-}"

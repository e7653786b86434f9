#!/usr/bin/env bash
# The driver fit and the complex impedance it reads show the same digits in every build only if their
# objects call no library function whose last bit may differ from one C library to the next: no
# exponential, logarithm, power, trigonometric or hypot function, no helper of complex multiplication
# or division. Eigen's norms compute their constants with pow; the compiler must have folded them.
# Usage: exact_operations_test.sh NM OBJECT...
set -euo pipefail

nm=$1
shift
forbidden='^(exp|exp2|expm1|log|log2|log10|log1p|pow|sin|cos|tan|sincos|asin|acos|atan|atan2|sinh|cosh|tanh|hypot|cbrt|erf|erfc|tgamma|lgamma)[fl]?$|^__[a-z0-9]+_finite$|^__(mul|div)[sdxt]c3$'
status=0
for object in "$@"; do
    calls=$("$nm" -u "$object" | awk '{ sub(/@.*/, "", $NF); print $NF }' | grep -E "$forbidden" || true)
    if [[ -n $calls ]]; then
        echo "$(basename "$object") calls" $calls
        status=1
    fi
done
[[ $status == 0 ]] && echo "no inexact library function called by:" "${@##*/}"
exit $status

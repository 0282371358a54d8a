# SPDX-License-Identifier: GPL-3.0-or-later
# From node's TAP report: each failed test, where it is, and the first lines
# of its error (the suite that holds them is not named again).
/^ *not ok [0-9]+ - / { name = $0; sub(/^ *not ok [0-9]+ - /, "", name); failed = 1; inError = 0; next }
/^ *(ok|not ok) [0-9]+ / { failed = 0 }
!failed || /^ *$/ { next }
/^ +location: / { where = $2; next }
/^ +error: / {
    failed = $0 !~ /subtests? failed/
    if (!failed) next
    print "  failed: " name " (" where ")"
    inError = 1; shown = 0; indent = match($0, /[^ ]/)
    sub(/^ +error: (\|-)? */, "")
    if ($0 != "") { print "    " $0; ++shown }
    next
}
inError && match($0, /[^ ]/) > indent { if (shown++ < 6) { sub(/^ +/, ""); print "    " $0 }; next }
{ inError = 0 }

# Judges the reports ThreadSanitizer wrote for scripts/tsan.sh; exits 1 if any concerns our code.
#
# Qt and the MariaDB client library are not built with ThreadSanitizer: the only accesses it sees
# there are the calls they make into its own runtime (new, delete, memcpy, the pthread calls), and
# none of the locks they take with atomics of their own. A block Qt allocates in one thread and
# frees in another after handing it over under such a lock (a queued signal's event, a lock's
# private data) is then reported as a race, now and then, by how the threads happened to run.
# Such a data race, where every access reported is made by a library's own code, is counted and
# shown in one line. A race with any access made by our code (the test binary, which links our
# libraries statically), and every other kind of report, is shown whole and fails the run.

function moduleOf(frame) {
    if (match(frame, /\([^()]*\+0x[0-9a-f]+\)$/))
        return substr(frame, RSTART + 1, RLENGTH - 2)
    return ""
}

function endReport() {
    if (!inReport)
        return
    if (isRace && seenAccess && !ourAccess) {
        ++inLibraries[where]
    } else {
        ++ours
        printf "%s", text
    }
    inReport = 0
}

/^WARNING: ThreadSanitizer:/ {
    endReport()
    inReport = 1
    isRace = ($0 ~ /: data race/)
    seenAccess = 0; ourAccess = 0; accessOpen = 0
    text = ""; where = ""
}

!inReport { next }

{ text = text $0 "\n" }

/^  (Previous )?([Aa]tomic )?([Rr]ead|[Ww]rite) of size/ {
    accessOpen = 1; seenAccess = 1
    next
}

/^    #[0-9]+ / && accessOpen {
    module = moduleOf($0)
    if (module ~ /libtsan/)
        next
    accessOpen = 0
    name = $2
    sub(/\(.*/, "", name)
    where = where " " (name == "<null>" ? module : name)
    # Our code is in the executable; the libraries are shared objects.
    if (module == "" || module !~ /\.so/)
        ourAccess = 1
    next
}

/^$/ {
    # An access whose frames were all the runtime's own cannot be placed: counted as ours.
    if (accessOpen)
        ourAccess = 1
    accessOpen = 0
    next
}

/^SUMMARY: ThreadSanitizer:/ {
    if (accessOpen)
        ourAccess = 1
    endReport()
}

END {
    endReport()
    for (where in inLibraries)
        print "ThreadSanitizer: " inLibraries[where] " race(s) inside the libraries, not counted:" where
    if (ours) {
        print ours " ThreadSanitizer report(s) concerning our code"
        exit 1
    }
}

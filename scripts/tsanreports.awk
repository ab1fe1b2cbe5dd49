# Judges the reports ThreadSanitizer wrote for scripts/tsan.sh; exits 1 if any concerns our code.
#
# A race concerns our code when our code makes either access: a frame of the test binary (which
# links our libraries statically; libraries are shared objects) anywhere in the stack of either
# access, not only on top. A value of ours that Qt's own functions write and read (a QString
# assigned on one thread and copied on another) shows Qt's function on top of both stacks and ours
# below it. Such a race, and every report of another kind, is shown whole and fails the run. The
# races inside Qt that are known false reports never get here: scripts/tsan.supp suppresses them.
# A race in which no frame of either stack is ours (the libraries' own threads among themselves)
# is counted and shown in one line.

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
    seenAccess = 0; ourAccess = 0; inAccess = 0; placed = 0
    text = ""; where = ""
}

!inReport { next }

{ text = text $0 "\n" }

/^  (Previous )?([Aa]tomic )?([Rr]ead|[Ww]rite) of size/ {
    inAccess = 1; placed = 0; seenAccess = 1
    next
}

/^    #[0-9]+ / && inAccess {
    module = moduleOf($0)
    if (module ~ /libtsan/)
        next
    # The access's first frame outside the runtime names it in the summary line.
    if (!placed) {
        name = $2
        sub(/\(.*/, "", name)
        where = where " " (name == "<null>" ? module : name)
        placed = 1
    }
    if (module == "" || module !~ /\.so/)
        ourAccess = 1
    next
}

/^$/ || /^SUMMARY: ThreadSanitizer:/ {
    # An access whose frames were all the runtime's own cannot be placed: counted as ours.
    if (inAccess && !placed)
        ourAccess = 1
    inAccess = 0
}

/^SUMMARY: ThreadSanitizer:/ { endReport() }

END {
    endReport()
    for (where in inLibraries)
        print "ThreadSanitizer: " inLibraries[where] " race(s) inside the libraries, not counted:" where
    if (ours) {
        print ours " ThreadSanitizer report(s) concerning our code"
        exit 1
    }
}

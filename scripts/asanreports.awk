# Judges the report files of scripts/asan.sh (awk -v root=<checkout>/); exits 1 if any concerns our code.
#
# Every report of an invalid access, of undefined behaviour or of the sanitizers' own trouble is
# shown whole and fails the run. A leak report is judged leak by leak: a leak concerns our code when
# a frame of its allocation's stack is in our sources (under root), anywhere in the stack, not only
# on top (a QString of ours allocates inside Qt). Such a leak is shown and fails the run; a leak
# whose frames are all the libraries' (their own threads) is counted and shown in one line. The
# leaks of the libraries that pass through our frames never get here: scripts/lsan.supp names them.

function flushLeak() {
    if (leakText == "")
        return
    if (leakOurs) {
        ++ours
        printf "%s: %s\n", file, leakText
    } else {
        ++inLibraries[leakWhere == "" ? "(no frame)" : leakWhere]
    }
    leakText = ""
}

function endReport() {
    flushLeak()
    if (kind != "" && kind != "leaks") {
        ++ours
        printf "%s:\n%s\n", file, text
    }
    kind = ""; text = ""
}

FNR == 1 { endReport(); file = FILENAME }

# The line of = that the runtime puts before a report.
/^=+$/ { next }

# The start of a report: the leak check, an invalid access, undefined behaviour, or anything else
# the runtime says (a failed check of its own, a warning).
/^==[^ ]*==ERROR: LeakSanitizer: detected memory leaks/ {
    endReport(); kind = "leaks"; next
}
/^==[^ ]*==/ || / runtime error: / {
    if (kind == "leaks" || kind == "") {
        endReport(); kind = "other"
    }
}

kind == "" && NF { kind = "other" }
kind == "" { next }

kind == "leaks" && /^(Direct|Indirect) leak of / {
    flushLeak()
    leakText = $0 "\n"; leakOurs = 0; leakWhere = ""
    next
}

kind == "leaks" && /^    #[0-9]+ / && leakText != "" {
    leakText = leakText $0 "\n"
    if (index($0, " " root) > 0)
        leakOurs = 1
    # The first frame outside the sanitizer's allocator names the leak in the summary line.
    if (leakWhere == "" && $0 !~ /libsanitizer|libasan| in (operator new|malloc|calloc|realloc|__interceptor_|posix_memalign|aligned_alloc|(__)?strn?dup)/) {
        leakWhere = $0
        sub(/^ *#[0-9]+ 0x[0-9a-f]+ (in )?/, "", leakWhere)
    }
    next
}

kind == "leaks" && /^SUMMARY: / { endReport(); next }
kind == "leaks" { next }

{ text = text $0 "\n" }

END {
    endReport()
    for (where in inLibraries)
        print "LeakSanitizer: " inLibraries[where] " leak(s) inside the libraries, not counted: " where
    if (ours) {
        print ours " sanitizer report(s) concerning our code"
        exit 1
    }
}

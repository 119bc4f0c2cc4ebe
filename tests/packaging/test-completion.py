#!/usr/bin/env python3
"""The shell completions made from the option table, tried in the shells themselves:
bash (with bash-completion) and zsh are typed into at a terminal, a Tab pressed and the
finished line run to see its words; fish is asked what it would offer. The names come
from the program, so a target of the user's own completes too, and names with spaces
come out whole.

Usage: test-completion.py PROGRAM BASH_FILE ZSH_FILE FISH_FILE
(the zsh file named _zorbel2, as zsh looks for it)"""
import os
import pty
import re
import select
import shutil
import subprocess
import sys
import tempfile

# Printed once a typed line has run; the typed text never holds it whole.
DONE = "@@LINE-RAN@@"
DONE_TYPED = DONE.replace("RAN", "R''AN")

failures = []


def check(ok, message):
    if not ok:
        failures.append(message)


class Terminal:
    """An interactive shell on a terminal of its own."""

    def __init__(self, argv, env, setup):
        self.pid, self.fd = pty.fork()
        if self.pid == 0:
            os.execvpe(argv[0], argv, env)
        self.buffer = b""
        self.send(setup + "\n")
        self.expect_done()

    def send(self, text):
        os.write(self.fd, text.encode())

    def expect_done(self):
        """Reads up to the mark; a shell that never shows it fails the test after a
        generous wait instead of hanging it."""
        marker = DONE.encode()
        while marker not in self.buffer:
            ready, _, _ = select.select([self.fd], [], [], 60)
            chunk = os.read(self.fd, 4096) if ready else b""
            if not chunk:
                sys.exit("FAIL: the shell stopped answering; it showed:\n" + self.buffer.decode(errors="replace"))
            self.buffer += chunk
        before, _, self.buffer = self.buffer.partition(marker)
        return re.sub(r"\x1b\[[0-9;?]*[a-zA-Z]|\r", "", before.decode(errors="replace"))

    def complete(self, typed, after=""):
        """Types the text and a Tab, then what comes after (such as the quote a name left
        open), and runs the line with printf in front of it (Ctrl+A goes to its start):
        returns the words the line held and what the shell showed."""
        self.send(typed + "\t" + after)
        self.send("\x01printf '<%s>' \n")
        shown = self.expect_done()
        runs = re.findall(r"^((?:<[^>\n]*>)+)$", shown, re.MULTILINE)
        words = re.findall(r"<([^>\n]*)>", runs[-1]) if runs else None
        return words, shown

    def close(self):
        self.send("exit\n")
        os.waitpid(self.pid, 0)


# (typed, the words the line holds after the Tab, texts the shell shows[, typed after
# the Tab, or that for each shell])
CASES = [
    ("zorbel2 -t Xbox", ["zorbel2", "-t", "Xbox "], ["Xbox classic gamertag", "Xbox gamertag"]),
    ("zorbel2 -t Xbox\\ g", ["zorbel2", "-t", "Xbox gamertag"], []),
    ("zorbel2 -s 'Bold F", ["zorbel2", "-s", "Bold Fraktur"], []),
    ("zorbel2 --style=Sans-serif\\ Bold\\ I", ["zorbel2", "--style=Sans-serif Bold Italic"], []),
    ("zorbel2 -t My", ["zorbel2", "-t", "My Own Place"], []),
    ("zorbel2 --list-", ["zorbel2", "--list-"], ["--list-styles", "--list-targets", "--list-viewers"]),
    ("zorbel2 --sty", ["zorbel2", "--style"], []),
    ("zorbel2 --letters my", ["zorbel2", "--letters", "my letters.dat"], []),
    ("zorbel2 -- -t Xbox", ["zorbel2", "--", "-t", "Xbox"], []),
    # Viewer systems, one or a comma-separated list: each name after the last comma.
    ("zorbel2 --shown-on 'Android 7", ["zorbel2", "--shown-on", "Android 7."], ["Android 7.0", "Android 7.1"], "'"),
    ("zorbel2 --shown-on 'Android 7.1,iOS 1", ["zorbel2", "--shown-on", "Android 7.1,iOS 1"],
     ["iOS 12", "iOS 18"], "'"),
    # zsh keeps a list open for the next name: a comma that goes when the cursor moves
    # (Ctrl+E), and the quote left for the user to close.
    ("zorbel2 --shown-on 'Android 7.1,Th", ["zorbel2", "--shown-on", "Android 7.1,This computer"], [],
     {"bash": "", "zsh": "\x05'"}),
    ("zorbel2 --shown-on Android\\ 16,My\\ W", ["zorbel2", "--shown-on", "Android 16,My Watch"], []),
    ("zorbel2 --shown-on=iOS\\ 17,Android\\ 12", ["zorbel2", "--shown-on=iOS 17,Android 12"], ["Android 12L"]),
]


# (the line so far, what fish offers)
FISH_CASES = [
    ("zorbel2 -t Xbox", ["Xbox classic gamertag", "Xbox gamertag"]),
    ("zorbel2 -s 'Bold F", ["Bold Fraktur"]),
    ("zorbel2 --style=Sans-serif\\ Bold\\ I", ["--style=Sans-serif Bold Italic"]),
    ("zorbel2 -t My", ["My Own Place"]),
    ("zorbel2 --list-", ["--list-styles", "--list-targets", "--list-viewers"]),
    ("zorbel2 --letters my", ["my letters.dat"]),
    ("zorbel2 -- -t Xbox", []),
    ("zorbel2 --shown-on 'Android 7", ["Android 7.0", "Android 7.1"]),
    ("zorbel2 --shown-on 'Android 7.1,iOS 1", ["Android 7.1,iOS %d" % v for v in range(12, 19)]),
    ("zorbel2 --shown-on=Android\\ 16,My", ["--shown-on=Android 16,My Watch"]),
]


def try_shell(name, terminal):
    for typed, words, shown_texts, *after in CASES:
        after = after[0] if after else ""
        got, shown = terminal.complete(typed, after if isinstance(after, str) else after[name])
        # zsh ends an option completed whole with a space, bash too; the words say it.
        check(got == words, "%s: %r gave the words %r, not %r" % (name, typed, got, words))
        # zsh lists a name with its spaces escaped.
        shown = shown.replace("\\ ", " ")
        for text in shown_texts:
            check(text in shown, "%s: %r did not offer %r; it showed:\n%s" % (name, typed, text, shown))
    terminal.close()


def main():
    program, bash_file, zsh_file, fish_file = (os.path.abspath(arg) for arg in sys.argv[1:5])
    with tempfile.TemporaryDirectory() as tmp:
        bin_dir = os.path.join(tmp, "bin")
        os.mkdir(bin_dir)
        os.symlink(program, os.path.join(bin_dir, "zorbel2"))
        own_targets = os.path.join(tmp, "data", "Zorbel2", "targets")
        os.makedirs(own_targets)
        with open(os.path.join(own_targets, "My Own Place.target"), "w") as f:
            f.write("name: My Own Place\nlength: 1-20\n")
        own_viewers = os.path.join(tmp, "data", "Zorbel2", "viewers")
        os.makedirs(own_viewers)
        with open(os.path.join(own_viewers, "My Watch.viewer"), "w") as f:
            f.write("name: My Watch\nshows: 0020-007E\n")
        work = os.path.join(tmp, "work")
        os.mkdir(work)
        open(os.path.join(work, "my letters.dat"), "w").close()
        env = dict(os.environ, PATH=bin_dir + os.pathsep + os.environ["PATH"], HOME=tmp,
                   XDG_DATA_HOME=os.path.join(tmp, "data"), XDG_CONFIG_HOME=os.path.join(tmp, "config"),
                   HISTFILE="/dev/null", INPUTRC="/dev/null")
        env.pop("QT_QPA_PLATFORM", None)
        os.chdir(work)

        bash_setup = ("bind 'set bell-style none'; bind 'set show-all-if-ambiguous on'; "
                      "bind 'set completion-query-items 0'; bind 'set page-completions off'; "
                      ". /usr/share/bash-completion/bash_completion; . '%s'; PS1='$ '; "
                      "PROMPT_COMMAND='echo; echo %s'" % (bash_file, DONE_TYPED))
        try_shell("bash", Terminal(["bash", "--norc", "--noprofile", "-i"], dict(env, TERM="dumb"), bash_setup))

        zsh_setup = ("fpath=('%s' $fpath); autoload -U compinit; compinit -u -D; "
                     "unsetopt beep prompt_sp prompt_cr list_ambiguous; PS1='$ '; precmd() { echo; echo %s }"
                     % (os.path.dirname(zsh_file), DONE_TYPED))
        try_shell("zsh", Terminal(["zsh", "-f", "-i"], dict(env, TERM="xterm"), zsh_setup))

        # fish says what it would offer for a line: a candidate a line, then a tab and
        # its description.
        for line, wanted in FISH_CASES:
            out = subprocess.run(["fish", "--no-config", "-c", "source $argv[1]; complete -C $argv[2]",
                                  fish_file, line], env=env, capture_output=True, text=True)
            offered = [entry.split("\t")[0] for entry in out.stdout.splitlines()]
            check(out.returncode == 0 and not out.stderr, "fish: %r failed: %s" % (line, out.stderr))
            check(offered == wanted, "fish: %r offered %r, not %r" % (line, offered, wanted))

    for message in failures:
        print("FAIL: " + message, file=sys.stderr)
    if failures:
        sys.exit(1)
    print("completion: bash, zsh and fish complete options, styles, targets and viewer systems (the user's own "
          "too, lists of them after the last comma) and files")


if __name__ == "__main__":
    main()

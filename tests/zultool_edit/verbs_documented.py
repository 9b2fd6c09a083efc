#!/usr/bin/env python3
"""Every verb that `zultool edit --help` lists is named on docs/zultool.md.

Each usage line of the listing gives one or more forms separated by " | ";
a form's name is its leading words in small letters (`stage member-load`,
`bays change`, `relation add`, `list kinds`); a form that does not repeat its
verb (`change N T` after `bays add N K T`) is named with the verb's first
word in front. The page must hold each name in code type: a backquote, the
name, then a blank or a backquote.

    python3 verbs_documented.py ZULTOOL docs/zultool.md
"""
import re
import subprocess
import sys

NAME_WORD = re.compile(r"^[a-z][a-z-]*$")


def form_name(words):
    name = []
    for w in words:
        if not NAME_WORD.match(w):
            break
        name.append(w)
    return name


def names_of(help_text):
    names = []
    verb_lines = [line for line in help_text.splitlines() if line.startswith("  ")]
    verb = None
    for line in verb_lines:
        text = line.strip()
        # A line of the combination dialogs' verbs begins with its dialog's label.
        text = re.sub(r"^[a-z]+:\s+", "", text) if line.startswith("    ") else text
        text = re.sub(r"\s+\(.*\)$", "", text)
        for k, form in enumerate(text.replace(",", " ").split(" | ")):
            words = form_name(form.split())
            if not words:
                continue
            if not line.startswith("    ") and k == 0:
                verb = words[0]
            elif not line.startswith("    ") and words[0] != verb:
                words = [verb] + words
            names.append(" ".join(words))
    return names


def main():
    zultool, page = sys.argv[1], sys.argv[2]
    run = subprocess.run([zultool, "edit", "--help"], capture_output=True, text=True)
    if run.returncode != 0:
        print("zultool edit --help ended with status %d: %s" % (run.returncode, run.stderr))
        return 1
    text = open(page, encoding="utf-8").read()
    names = names_of(run.stdout)
    if len(names) < 40:
        print("the listing names only %d verbs:\n%s" % (len(names), run.stdout))
        return 1
    missing = [n for n in names if not re.search(r"`" + re.escape(n) + r"[ `]", text)]
    for n in missing:
        print("%s does not name the verb `%s`" % (page, n))
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main())
